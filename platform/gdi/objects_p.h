#pragma once
// The tables behind the gdi handles and the objects they own. Private to the
// gdi library.

#include "platform/gdi/types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

#include "platform/common/pixman_ptr.h"
#include <pixman.h>

namespace gdi::detail {

using platform::PixmanImagePtr;

// Pixel buffers are refused beyond this size rather than risk an allocation
// that takes the machine down.
constexpr std::size_t kMaxPixelBytes = std::size_t{1} << 30;

struct Bitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0; // 1 or 32
    int stride = 0;
    std::unique_ptr<std::uint8_t[]> bits;
    PixmanImagePtr image; // over `bits`, 32 bits per pixel only
    bool dibSection = false;
    bool stock = false;
    HDC selectedInto; // none when not selected (stock bitmaps are never marked)
};

struct Brush {
    COLORREF colour = 0;
};

using GdiObject = std::variant<Bitmap, Brush>;

enum class DcKind { Screen, Memory, Surface };

struct Dc {
    DcKind kind = DcKind::Memory;
    HGDIOBJ selected;       // memory contexts: the selected bitmap
    PixmanImagePtr surface; // surface contexts
    int originX = 0;
    int originY = 0;
    RECT clip;
};

struct Icon {
    bool icon = true;
    std::uint32_t xHotspot = 0;
    std::uint32_t yHotspot = 0;
    std::unique_ptr<Bitmap> mask;
    std::unique_ptr<Bitmap> colour;
};

platform::HandleTable<GdiObject, GdiObjectTag>& objects();
platform::HandleTable<Dc, DcTag>& dcs();
platform::HandleTable<Icon, IconTag>& icons();

Bitmap* bitmap(HGDIOBJ handle);
Brush* brush(HGDIOBJ handle);
// A context's object when the handle is none (allowed) or live; false for a
// non-null handle that is stale.
bool optionalDcIsValid(HDC dc);

// The 1 x 1 one-bit bitmap that every memory context starts with.
HGDIOBJ stockBitmap();

// A zeroed bitmap, or null when the size is invalid, overflows or is too big.
std::unique_ptr<Bitmap> makeBitmap(int width, int height, int bitsPerPixel);
std::unique_ptr<Bitmap> copyBitmap(const Bitmap& source);
HBITMAP addBitmap(std::unique_ptr<Bitmap> bitmap);

// Bytes from one row to the next; rows of one-bit pixels are padded to 32 bits.
std::optional<std::size_t> strideFor(int width, int bitsPerPixel);

// The intersection, or nothing when it is empty.
std::optional<RECT> intersect(const RECT& a, const RECT& b);

} // namespace gdi::detail
