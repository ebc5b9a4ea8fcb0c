/*
 * Holds three function-local tables, created on first use: GDI objects (bitmaps and brushes as one
 * variant), device contexts and icons. Bitmaps are built by makeBitmap, which checks the stride
 * and the total size before allocating zeroed pixels; for 32 bits per pixel it also wraps them in
 * a pixman image that shares the buffer. copyBitmap and addBitmap build on it. The stock bitmap is
 * added once to the object table, and liveObjectCount leaves it out of the count.
 */
#include "platform/gdi/objects_p.h"

#include "platform/common/try_make.h"

#include "platform/gdi/global_block_p.h"
#include "platform/gdi/live_objects.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace gdi::detail {

platform::HandleTable<GdiObject, GdiObjectTag>& objects() {
    static platform::HandleTable<GdiObject, GdiObjectTag> table;
    return table;
}

platform::HandleTable<Dc, DcTag>& dcs() {
    static platform::HandleTable<Dc, DcTag> table;
    return table;
}

platform::HandleTable<Icon, IconTag>& icons() {
    static platform::HandleTable<Icon, IconTag> table;
    return table;
}

Bitmap* bitmap(HGDIOBJ handle) {
    GdiObject* object = objects().get(handle);
    // get_if makes a brush handle passed where a bitmap is wanted read as null, and the other way
    // round.
    return object ? std::get_if<Bitmap>(object) : nullptr;
}

Brush* brush(HGDIOBJ handle) {
    GdiObject* object = objects().get(handle);
    return object ? std::get_if<Brush>(object) : nullptr;
}

bool optionalDcIsValid(HDC dc) {
    return !dc || dcs().get(dc) != nullptr;
}

HGDIOBJ stockBitmap() {
    // The lambda runs only on the first call, so every caller gets the same stock handle.
    static HGDIOBJ stock = [] {
        std::unique_ptr<Bitmap> b = makeBitmap(1, 1, 1);
        b->stock = true;
        return HGDIOBJ(addBitmap(std::move(b)));
    }();
    return stock;
}

std::optional<std::size_t> strideFor(int width, int bitsPerPixel) {
    if (width <= 0 || (bitsPerPixel != 1 && bitsPerPixel != 32)) return std::nullopt;
    std::size_t w = static_cast<std::size_t>(width);
    // One-bit rows round up to whole 32-bit words: width 33 gives (33 + 31) / 32 * 4 = 8 bytes.
    // 32-bit rows take 4 bytes per pixel. The result must fit an int because Bitmap keeps the
    // stride as int.
    std::size_t stride = bitsPerPixel == 1 ? (w + 31) / 32 * 4 : w * 4;
    if (stride > static_cast<std::size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return stride;
}

std::unique_ptr<Bitmap> makeBitmap(int width, int height, int bitsPerPixel) {
    std::optional<std::size_t> stride = strideFor(width, bitsPerPixel);
    if (!stride || height <= 0) return nullptr;
    std::size_t rows = static_cast<std::size_t>(height);
    // Dividing instead of multiplying keeps stride * rows from overflowing: a stride of 4096 bytes
    // allows at most 262144 rows.
    if (rows > kMaxPixelBytes / *stride) return nullptr;
    std::size_t bytes = *stride * rows;

    auto b = platform::tryMakeUnique<Bitmap>();
    if (!b) return nullptr;
    b->width = width;
    b->height = height;
    b->bitsPerPixel = bitsPerPixel;
    b->stride = static_cast<int>(*stride);
    b->bits.reset(new (std::nothrow) std::uint8_t[bytes]());
    if (!b->bits) return nullptr;
    if (bitsPerPixel == 32) {
        // The pixman image points into bits without owning them; bits is declared before image in
        // Bitmap, so the image is destroyed first.
        b->image.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height,
                                                reinterpret_cast<std::uint32_t*>(b->bits.get()), b->stride));
        if (!b->image) return nullptr;
    }
    return b;
}

std::unique_ptr<Bitmap> copyBitmap(const Bitmap& source) {
    std::unique_ptr<Bitmap> copy = makeBitmap(source.width, source.height, source.bitsPerPixel);
    if (copy)
        std::memcpy(copy->bits.get(), source.bits.get(),
                    static_cast<std::size_t>(source.stride) * static_cast<std::size_t>(source.height));
    return copy;
}

HBITMAP addBitmap(std::unique_ptr<Bitmap> bitmap) {
    if (!bitmap) return {};
    // The bitmap is moved into a GdiObject variant, and the returned HBITMAP carries the table's
    // handle value.
    return HBITMAP{objects().add(platform::tryMakeUnique<GdiObject>(std::move(*bitmap))).value};
}

std::optional<RECT> intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Edges are exclusive, so touching rectangles such as {0, 0, 10, 10} and {10, 0, 20, 10} give
    // left 10 and right 10, which counts as empty.
    if (r.left >= r.right || r.top >= r.bottom) return std::nullopt;
    return r;
}

} // namespace gdi::detail

namespace gdi {

std::size_t liveObjectCount() {
    // Made here if it is not yet, so that it never counts.
    detail::stockBitmap();
    // The call above ensures the stock bitmap is in the object table, so the minus one removes
    // exactly it.
    return detail::objects().size() - 1 + detail::dcs().size() + detail::icons().size() +
           detail::liveGlobalBlockCount();
}

} // namespace gdi
