#pragma once
// Shared with the other libraries of the platform layer (gdiplus, ole, the
// toolkit), in the namespace gdi::internal: what a device context draws into
// and the pixels of a bitmap, so that they can composite with pixman
// directly. Not for the image control, the game or the window.

#include "platform/gdi/types.h"

#include <cstdint>
#include <optional>

#include <pixman.h>

namespace gdi::internal {

// Where a context's drawing lands: its point (0, 0) is the pixel
// (originX, originY) of `image`, and nothing outside `clip` (in the image's
// pixel coordinates, already within its bounds) may change. For a memory
// context this is the selected 32-bit bitmap (origin 0, clip its bounds); for a
// surface context the toolkit's surface.
struct DcTarget {
    pixman_image_t* image = nullptr; // a8r8g8b8 or x8r8g8b8; borrowed
    int originX = 0;
    int originY = 0;
    RECT clip;
};
// Nothing for a stale context or one without 32-bit pixels.
std::optional<DcTarget> dcTarget(HDC dc);

// The rectangle from (left, top) to (right, bottom) of the context's
// coordinates in the target's pixel coordinates, saturated to the 32-bit
// range so that no argument can make the arithmetic overflow.
RECT placedRect(const DcTarget& target, std::int64_t left, std::int64_t top, std::int64_t right,
                std::int64_t bottom);

// The bitmap selected into a memory context; none otherwise.
HBITMAP selectedBitmap(HDC dc);

// A bitmap's pixels where they lie.
struct BitmapPixels {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0; // 1 or 32
    int stride = 0;       // bytes from one row to the next
    std::uint8_t* bits = nullptr;
    pixman_image_t* image = nullptr; // a8r8g8b8 over `bits` for 32 bits per pixel, else null; borrowed
};
std::optional<BitmapPixels> bitmapPixels(HBITMAP bitmap);

// An icon's own bitmaps where they lie, without copies.
struct IconPixels {
    BitmapPixels mask;
    std::optional<BitmapPixels> colour; // nothing for a monochrome icon
};
std::optional<IconPixels> iconPixels(HICON icon);

// FillRect without the brush: `rect` in the context's coordinates, the colour
// 0x00BBGGRR written with alpha byte 0. False for a context without 32-bit
// pixels.
bool fillRect(HDC dc, const RECT& rect, COLORREF colour);

} // namespace gdi::internal
