#pragma once
// The objects behind the library's handles, and their tables. Private to the
// gdiplus library.

#include "platform/gdi/types.h"
#include "platform/gdiplus/affine_p.h"
#include "platform/gdiplus/types.h"

#include "platform/common/pixman_ptr.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <pixman.h>
#include <vector>

namespace gdip::detail {

using PixmanPtr = platform::PixmanImagePtr;

// The premultiplied pixels a drawing last used, kept while the bitmap does
// not change, so that a straight or keyed bitmap drawn again is not converted
// again.
struct PremultipliedCache {
    std::uint64_t version = 0;
    bool valid = false;
    bool keyed = false;
    ARGB low = 0;
    ARGB high = 0;
    std::vector<std::uint32_t> pixels;
};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::size_t stride = 0; // bytes from one row to the next
    PixelFormat format = PixelFormat32bppARGB;
    std::uint8_t* bits = nullptr;
    std::vector<std::uint32_t> owned; // empty when the caller's memory is used in place
    // Bumped by every change made through the library; the caller's own memory
    // can change unseen, so its pixels are never cached.
    std::uint64_t version = 0;
    bool locked = false;
    std::vector<std::uint32_t> lockBuffer;
    PremultipliedCache cache;

    bool ownsPixels() const { return !owned.empty(); }
    std::uint32_t* row(int y) {
        return reinterpret_cast<std::uint32_t*>(bits + static_cast<std::size_t>(y) * stride);
    }
    const std::uint32_t* row(int y) const {
        return reinterpret_cast<const std::uint32_t*>(bits + static_cast<std::size_t>(y) * stride);
    }
};

struct Graphics {
    GpImage image; // a context on a bitmap
    gdi::HDC dc;   // or on a device context
    InterpolationMode mode = InterpolationMode::Default;
    Affine world;
};

// One adjustment kind's settings.
struct ColourAdjustments {
    bool hasMatrix = false;
    ColorMatrix matrix;
    ColorMatrix greyMatrix;
    ColorMatrixFlags flags = ColorMatrixFlags::Default;
    bool hasKey = false;
    ARGB low = 0;
    ARGB high = 0;
};

struct ImageAttributes {
    ColourAdjustments defaults;
    ColourAdjustments bitmap;
    bool bitmapMatrixSet = false;
    bool bitmapKeySet = false;
};

platform::HandleTable<Bitmap, ImageTag>& images();
platform::HandleTable<Graphics, GraphicsTag>& graphicsTable();
platform::HandleTable<ImageAttributes, ImageAttributesTag>& attributesTable();

// A bitmap that owns `width` x `height` pixels, all 0; null when the size is
// refused or cannot be allocated.
std::unique_ptr<Bitmap> newOwnedBitmap(int width, int height, PixelFormat format);

// Hands the object to its table and its handle to the caller: OutOfMemory,
// and no handle, when the object could not be made or the table cannot grow.
template <typename T, typename Tag>
Status addObject(platform::HandleTable<T, Tag>& table, std::unique_ptr<T> object,
                 platform::Handle<Tag>* out) {
    return platform::addObject(table, std::move(object), out, Ok, OutOfMemory);
}

bool supportedFormat(PixelFormat format);
// Converts `count` pixels between the 32-bit formats.
void convertRow(const std::uint32_t* in, std::uint32_t* out, std::size_t count, PixelFormat from,
                PixelFormat to);

} // namespace gdip::detail
