// Bitmaps to and from GDI bitmaps and icons.

#include "platform/common/fault.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dc_target.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/objects_p.h"
#include "platform/imaging/pixel.h"

namespace gdip {
namespace {

using detail::Bitmap;
using detail::images;

// Bits run most significant first: x = 10 reads byte 1, bit 7 - 2 = 5.
bool bitAt(const gdi::internal::BitmapPixels& p, int x, int y) {
    const std::uint8_t* row = p.bits + static_cast<std::size_t>(y) * static_cast<std::size_t>(p.stride);
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

std::uint32_t pixelAt(const gdi::internal::BitmapPixels& p, int x, int y) {
    // A set bit gives opaque white and a clear bit opaque black; callers pass only 1- or 32-bit
    // pixels, as readable checks.
    if (p.bitsPerPixel == 1) return bitAt(p, x, y) ? 0xFFFFFFFFu : 0xFF000000u;
    const auto* row = reinterpret_cast<const std::uint32_t*>(p.bits + static_cast<std::size_t>(y) *
                                                                          static_cast<std::size_t>(p.stride));
    // The stored alpha byte is ignored and forced to 255.
    return row[x] | 0xFF000000u;
}

bool readable(const std::optional<gdi::internal::BitmapPixels>& p) {
    // A failed lookup (empty optional), an empty size or any depth other than 1 or 32 is rejected.
    return p && p->bits && p->width > 0 && p->height > 0 && (p->bitsPerPixel == 1 || p->bitsPerPixel == 32);
}

} // namespace

Status GdipCreateBitmapFromHBITMAP(gdi::HBITMAP hbitmap, gdi::HPALETTE /*palette*/, GpBitmap* bitmap) {
    if (!bitmap) return InvalidParameter;
    *bitmap = GpBitmap{};
    auto pixels = gdi::internal::bitmapPixels(hbitmap);
    if (!readable(pixels)) return InvalidParameter;
    // A test can arm this name to make creation refuse with OutOfMemory.
    if (fault::refuses("gdip.GdipCreateBitmapFromHBITMAP")) return OutOfMemory;
    std::unique_ptr<Bitmap> b = detail::newOwnedBitmap(pixels->width, pixels->height, PixelFormat32bppRGB);
    if (!b) return OutOfMemory;
    for (int y = 0; y < b->height; ++y) {
        std::uint32_t* out = b->row(y);
        for (int x = 0; x < b->width; ++x)
            out[x] = pixelAt(*pixels, x, y);
    }
    // addObject reports OutOfMemory, with no handle, when the table cannot grow.
    return detail::addObject(images(), std::move(b), bitmap);
}

Status GdipCreateBitmapFromHICON(gdi::HICON icon, GpBitmap* bitmap) {
    if (!bitmap) return InvalidParameter;
    *bitmap = GpBitmap{};
    auto parts = gdi::internal::iconPixels(icon);
    if (!parts) return InvalidParameter;
    std::optional<gdi::internal::BitmapPixels> mask = parts->mask;
    // The mask must be one bit per pixel even when a colour bitmap is present.
    if (!readable(mask) || mask->bitsPerPixel != 1) return InvalidParameter;
    const std::optional<gdi::internal::BitmapPixels>& colour = parts->colour;
    int width = mask->width, height = mask->height;
    if (colour) {
        // The colour bitmap must be exactly the mask's size.
        if (!readable(colour) || colour->width != width || colour->height != height) return InvalidParameter;
    } else {
        // A monochrome icon: the AND mask above the XOR mask, which gives the colour.
        if (height % 2 != 0) return InvalidParameter;
        // For example, a 32x64 mask gives a 32x32 bitmap, whose row y takes its colour from mask
        // row y + 32.
        height /= 2;
    }
    if (fault::refuses("gdip.GdipCreateBitmapFromHICON")) return OutOfMemory;
    std::unique_ptr<Bitmap> b = detail::newOwnedBitmap(width, height, PixelFormat32bppARGB);
    if (!b) return OutOfMemory;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* out = b->row(y);
        for (int x = 0; x < width; ++x) {
            bool transparent = bitAt(*mask, x, y);
            std::uint32_t rgb = colour ? pixelAt(*colour, x, y) : pixelAt(*mask, x, y + height);
            // A transparent pixel becomes 0 in every channel, not only in alpha.
            out[x] = transparent ? 0u : (rgb | 0xFF000000u);
        }
    }
    return detail::addObject(images(), std::move(b), bitmap);
}

Status GdipCreateHBITMAPFromBitmap(GpBitmap bitmap, gdi::HBITMAP* hbitmap, ARGB background) {
    if (!hbitmap) return InvalidParameter;
    *hbitmap = gdi::HBITMAP{};
    Bitmap* b = images().get(bitmap);
    if (!b) return InvalidParameter;
    if (b->locked) return WrongState;
    if (fault::refuses("gdip.GdipCreateHBITMAPFromBitmap")) return OutOfMemory;

    gdi::BitmapInfoHeader header;
    header.width = b->width;
    // A negative height makes the DIB top-down, so bitmap row y is row y of `bits`.
    header.height = -b->height;
    header.bitCount = 32;
    header.compression = gdi::BI_RGB;
    // Size in bytes: width x 4 x height, computed in 32 bits.
    header.sizeImage = static_cast<std::uint32_t>(b->width) * 4u * static_cast<std::uint32_t>(b->height);
    void* bits = nullptr;
    gdi::HBITMAP out = gdi::CreateDIBSection(gdi::HDC{}, &header, gdi::DIB_RGB_COLORS, &bits);
    // A missing handle or missing pixel memory both count as OutOfMemory.
    if (!out || !bits) return OutOfMemory;

    // The background is premultiplied once so it can be added to premultiplied pixels directly.
    const std::uint32_t back = imaging::premultiply(background);
    const std::uint32_t backAlpha = back >> 24;
    auto* rows = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < b->height; ++y) {
        std::uint32_t* dst = rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(b->width);
        detail::convertRow(b->row(y), dst, static_cast<std::size_t>(b->width), b->format,
                           PixelFormat32bppPARGB);
        // A fully transparent background leaves the premultiplied pixels as they are.
        if (backAlpha == 0) continue;
        // Source over the background, channel by channel in premultiplied form.
        for (int x = 0; x < b->width; ++x) {
            std::uint32_t p = dst[x], inverse = 255 - (p >> 24), r = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Example: 0x80400000 (alpha 128, red 64) over opaque white gives inverse 127 and
                // adds mulDiv255(255, 127) = 127 to each channel, giving alpha 255, red 191, green
                // and blue 127.
                std::uint32_t c = ((p >> shift) & 0xFF) + imaging::mulDiv255((back >> shift) & 0xFF, inverse);
                // Each channel is clamped to 255 before it is packed back.
                r |= (c > 255 ? 255u : c) << shift;
            }
            dst[x] = r;
        }
    }
    *hbitmap = out;
    return Ok;
}

} // namespace gdip
