/*
 * Gives other platform libraries views of a bitmap's or an icon's pixels that point into the
 * storage the tables own. Nothing is copied, so the pointers stay valid only while that bitmap or
 * icon lives.
 */
#include "platform/gdi/dc_target.h"
#include "platform/gdi/objects_p.h"

namespace gdi::internal {

using namespace detail;

namespace {

BitmapPixels pixelsOf(const Bitmap& b) {
    return BitmapPixels{b.width, b.height, b.bitsPerPixel, b.stride, b.bits.get(), b.image.get()};
}

} // namespace

std::optional<BitmapPixels> bitmapPixels(HBITMAP handle) {
    const Bitmap* b = bitmap(handle);
    if (!b) return std::nullopt;
    return pixelsOf(*b);
}

std::optional<IconPixels> iconPixels(HICON handle) {
    const Icon* icon = icons().get(handle);
    if (!icon) return std::nullopt;
    IconPixels pixels{pixelsOf(*icon->mask), std::nullopt};
    if (icon->colour) pixels.colour = pixelsOf(*icon->colour);
    return pixels;
}

} // namespace gdi::internal
