#pragma once
// Value types shared by the device-context, bitmap, icon, window and memory
// services of the gdi layer.
//
// Handles are 32-bit typed values checked against their table: a handle that
// was freed, or that never named an object, makes the call fail and never
// touches freed memory. Value 0 means "none".

#include "platform/common/handle_table.h"

#include <cstdint>

namespace gdi {

// Handles of the tables of this layer.
using HDC = platform::Handle<struct DcTag>;
using HICON = platform::Handle<struct IconTag>;
using HGLOBAL = platform::Handle<struct GlobalTag>;
using HWND = platform::Handle<struct WindowTag>;
using HMODULE = platform::Handle<struct ModuleTag>;
// Palettes exist only as a value that travels with bitmaps; no call makes one.
using HPALETTE = platform::Handle<struct PaletteTag>;

// Any GDI object (bitmap or brush), as SelectObject and DeleteObject take it.
using HGDIOBJ = platform::Handle<struct GdiObjectTag>;

// A GDI object handle of one kind; it converts to HGDIOBJ where a call takes
// any object, and names the same object there.
template <typename Kind> struct GdiHandle {
    std::uint32_t value = 0;

    constexpr explicit operator bool() const { return value != 0; }
    constexpr operator HGDIOBJ() const { return HGDIOBJ{value}; }
    friend constexpr bool operator==(GdiHandle, GdiHandle) = default;
};
using HBITMAP = GdiHandle<struct BitmapKind>;
using HBRUSH = GdiHandle<struct BrushKind>;

// A colour 0x00BBGGRR.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

struct POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend constexpr bool operator==(POINT, POINT) = default;
};

struct SIZE {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    friend constexpr bool operator==(SIZE, SIZE) = default;
};

// Right and bottom are exclusive.
struct RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

// The 40-byte bitmap information header, laid out byte for byte as it is
// stored in device-independent bitmaps and clipboard blocks (little-endian).
// A negative height means the first row in memory is the top row.
struct BitmapInfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;
// Colour-table usage of CreateDIBSection and GetDIBits: colours as RGB values.
constexpr unsigned DIB_RGB_COLORS = 0;

// What GetObject reports of a bitmap.
struct BitmapDescription {
    std::int32_t type = 0; // always 0
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t widthBytes = 0; // bytes from one row to the next
    std::uint16_t planes = 1;
    std::uint16_t bitsPixel = 0;
    void* bits = nullptr; // the pixels of a DIB section, otherwise null
};

// The blend function of AlphaBlend and UpdateLayeredWindow, four bytes.
struct BlendFunction {
    std::uint8_t blendOp = 0;    // AC_SRC_OVER
    std::uint8_t blendFlags = 0; // must be 0
    std::uint8_t sourceConstantAlpha = 255;
    std::uint8_t alphaFormat = 0; // AC_SRC_ALPHA: the source has premultiplied per-pixel alpha

    // From the four bytes packed into a 32-bit value, the operation in the low byte.
    static constexpr BlendFunction fromValue(std::uint32_t v) {
        return BlendFunction{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                             static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    }
    friend constexpr bool operator==(BlendFunction, BlendFunction) = default;
};
static_assert(sizeof(BlendFunction) == 4);

constexpr std::uint8_t AC_SRC_OVER = 0;
constexpr std::uint8_t AC_SRC_ALPHA = 1;

// What an icon is made of. CreateIconIndirect copies both bitmaps; GetIconInfo
// hands out new copies that the caller deletes with DeleteObject.
struct IconInfo {
    bool icon = true; // false: a cursor
    std::uint32_t xHotspot = 0;
    std::uint32_t yHotspot = 0;
    HBITMAP mask;   // one bit per pixel; twice the height when there is no colour bitmap
    HBITMAP colour; // none for a monochrome icon
};

} // namespace gdi
