/*
 * Holds the three process-wide handle tables, builds bitmaps that own their pixels, and converts
 * pixel rows between the three 32-bit formats. liveObjectCount sums the tables for leak checks.
 * Each table is a function-local static made on first use.
 */
#include "platform/gdiplus/objects_p.h"

#include "platform/gdiplus/live_objects.h"
#include "platform/imaging/limits.h"
#include "platform/imaging/pixel.h"

#include <new>

namespace gdip::detail {

platform::HandleTable<Bitmap, ImageTag>& images() {
    static platform::HandleTable<Bitmap, ImageTag> table;
    return table;
}

platform::HandleTable<Graphics, GraphicsTag>& graphicsTable() {
    static platform::HandleTable<Graphics, GraphicsTag> table;
    return table;
}

platform::HandleTable<ImageAttributes, ImageAttributesTag>& attributesTable() {
    static platform::HandleTable<ImageAttributes, ImageAttributesTag> table;
    return table;
}

bool supportedFormat(PixelFormat format) {
    return format == PixelFormat32bppARGB || format == PixelFormat32bppPARGB || format == PixelFormat32bppRGB;
}

std::unique_ptr<Bitmap> newOwnedBitmap(int width, int height, PixelFormat format) {
    // Non-positive sizes and any size imaging::sizeAllowed refuses are rejected before allocating.
    if (width <= 0 || height <= 0 ||
        !imaging::sizeAllowed(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)))
        return nullptr;
    try {
        auto bitmap = std::make_unique<Bitmap>();
        // Zero-filled pixels are transparent black in ARGB and PARGB.
        bitmap->owned.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
        bitmap->width = width;
        bitmap->height = height;
        bitmap->stride = static_cast<std::size_t>(width) * 4;
        bitmap->format = format;
        bitmap->bits = reinterpret_cast<std::uint8_t*>(bitmap->owned.data());
        return bitmap;
    } catch (const std::bad_alloc&) {
        // An allocation failure becomes null, so no exception escapes.
        return nullptr;
    }
}

void convertRow(const std::uint32_t* in, std::uint32_t* out, std::size_t count, PixelFormat from,
                PixelFormat to) {
    if (from == to) {
        // The same format on both sides is a plain copy.
        std::copy(in, in + count, out);
        return;
    }
    if (from == PixelFormat32bppPARGB && to == PixelFormat32bppARGB) {
        imaging::unpremultiplyRow(in, out, count);
        return;
    }
    if (from == PixelFormat32bppARGB && to == PixelFormat32bppPARGB) {
        imaging::premultiplyRow(in, out, count);
        return;
    }
    // The remaining pairs involve 32bppRGB. For example, ARGB 0x80FF0000 to RGB premultiplies red
    // to 0x80, then forces alpha, giving 0xFF800000.
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t p = in[i];
        if (from == PixelFormat32bppRGB) {
            out[i] = p | 0xFF000000u; // opaque: the same in every format
        } else if (to == PixelFormat32bppRGB) {
            // Dropping alpha shows the pixel over black.
            out[i] = (from == PixelFormat32bppARGB ? imaging::premultiply(p) : p) | 0xFF000000u;
        }
    }
}

} // namespace gdip::detail

namespace gdip {

std::size_t liveObjectCount() {
    // Images, graphics contexts and image attributes are counted together.
    return detail::images().size() + detail::graphicsTable().size() + detail::attributesTable().size();
}

} // namespace gdip
