// Bitmap creation, cloning, pixel access, locking and release.

#include "platform/common/fault.h"
#include "platform/common/try_make.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/objects_p.h"
#include "platform/imaging/limits.h"
#include "platform/imaging/pixel.h"

namespace gdip {

using detail::Bitmap;
using detail::images;

// Allocation and injected failures report OutOfMemory here, while the query functions below report
// GenericError for an injected failure.
Status GdipCreateBitmapFromScan0(int width, int height, int stride, PixelFormat format, std::uint8_t* scan0,
                                 GpBitmap* bitmap) {
    if (!bitmap) return InvalidParameter;
    *bitmap = GpBitmap{};
    if (width <= 0 || height <= 0 || !detail::supportedFormat(format)) return InvalidParameter;
    if (fault::refuses("gdip.GdipCreateBitmapFromScan0")) return OutOfMemory;
    std::unique_ptr<Bitmap> b;
    // With caller memory, the bitmap points at scan0 with the caller's stride and no pixels are
    // copied. For example, width 10 needs a stride of at least 40 that is a multiple of 4: 40
    // passes, while 38 and 36 fail.
    if (scan0) {
        // pixman, like every 32-bit pixel loop here, needs whole aligned pixels.
        if (stride <= 0 || stride % 4 != 0 || stride / 4 < width ||
            reinterpret_cast<std::uintptr_t>(scan0) % 4 != 0)
            return InvalidParameter;
        // An image too large for the imaging limits is reported as OutOfMemory rather than
        // InvalidParameter.
        if (!imaging::sizeAllowed(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)))
            return OutOfMemory;
        b = platform::tryMakeUnique<Bitmap>();
        if (!b) return OutOfMemory;
        b->width = width;
        b->height = height;
        b->stride = static_cast<std::size_t>(stride);
        b->format = format;
        b->bits = scan0;
    } else {
        // Without scan0, newOwnedBitmap allocates the storage and chooses the stride; a null
        // result means the allocation failed.
        b = detail::newOwnedBitmap(width, height, format);
        if (!b) return OutOfMemory;
    }
    return detail::addObject(images(), std::move(b), bitmap);
}

Status GdipCloneBitmapAreaI(int x, int y, int width, int height, PixelFormat format, GpBitmap source,
                            GpBitmap* clone) {
    if (!clone) return InvalidParameter;
    *clone = GpBitmap{};
    Bitmap* src = images().get(source);
    // The bounds are tested as x > width - w rather than x + w > width, so no sum of two large
    // ints is formed. For example, with a 100-wide source, x 90 and width 20 fail because 90 > 80.
    if (!src || !detail::supportedFormat(format) || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x > src->width - width || y > src->height - height)
        return InvalidParameter;
    // A locked bitmap is refused here, as in GetPixel, SetPixel, LockBits and drawing, until it is
    // unlocked.
    if (src->locked) return WrongState;
    if (fault::refuses("gdip.GdipCloneBitmapAreaI")) return OutOfMemory;
    std::unique_ptr<Bitmap> copy = detail::newOwnedBitmap(width, height, format);
    if (!copy) return OutOfMemory;
    // Each row is converted from the source format to the requested one, starting x pixels into
    // source row y + r.
    for (int r = 0; r < height; ++r)
        detail::convertRow(src->row(y + r) + x, copy->row(r), static_cast<std::size_t>(width), src->format,
                           format);
    return detail::addObject(images(), std::move(copy), clone);
}

Status GdipGetImageDimension(GpImage image, float* width, float* height) {
    Bitmap* b = images().get(image);
    if (!b || !width || !height) return InvalidParameter;
    if (fault::refuses("gdip.GdipGetImageDimension")) return GenericError;
    *width = static_cast<float>(b->width);
    *height = static_cast<float>(b->height);
    return Ok;
}

Status GdipGetImagePixelFormat(GpImage image, PixelFormat* format) {
    Bitmap* b = images().get(image);
    if (!b || !format) return InvalidParameter;
    *format = b->format;
    return Ok;
}

Status GdipBitmapGetPixel(GpBitmap bitmap, int x, int y, ARGB* colour) {
    Bitmap* b = images().get(bitmap);
    if (!b || !colour || x < 0 || y < 0 || x >= b->width || y >= b->height) return InvalidParameter;
    if (b->locked) return WrongState;
    if (fault::refuses("gdip.GdipBitmapGetPixel")) return GenericError;
    // The pixel is read by converting a run of one pixel to straight 32bppARGB.
    detail::convertRow(b->row(y) + x, colour, 1, b->format, PixelFormat32bppARGB);
    return Ok;
}

Status GdipBitmapSetPixel(GpBitmap bitmap, int x, int y, ARGB colour) {
    Bitmap* b = images().get(bitmap);
    if (!b || x < 0 || y < 0 || x >= b->width || y >= b->height) return InvalidParameter;
    if (b->locked) return WrongState;
    if (fault::refuses("gdip.GdipBitmapSetPixel")) return GenericError;
    detail::convertRow(&colour, b->row(y) + x, 1, PixelFormat32bppARGB, b->format);
    // Bumping version makes prepareSource treat any premultiplied cache built before this write as
    // stale.
    ++b->version;
    return Ok;
}

Status GdipBitmapLockBits(GpBitmap bitmap, const Rect* rect, std::uint32_t flags, PixelFormat format,
                          BitmapData* data) {
    Bitmap* b = images().get(bitmap);
    if (!b || !data || !detail::supportedFormat(format)) return InvalidParameter;
    // Only read locks are served: a write or user-buffer flag gives NotImplemented, and a lock
    // with no read flag gives InvalidParameter.
    if ((flags & (ImageLockModeWrite | ImageLockModeUserInputBuf)) != 0) return NotImplemented;
    if ((flags & ImageLockModeRead) == 0) return InvalidParameter;
    Rect area = rect ? *rect : Rect{0, 0, b->width, b->height};
    if (area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 || area.x > b->width - area.width ||
        area.y > b->height - area.height)
        return InvalidParameter;
    if (b->locked) return WrongState;
    if (fault::refuses("gdip.GdipBitmapLockBits")) return GenericError;

    data->width = static_cast<std::uint32_t>(area.width);
    data->height = static_cast<std::uint32_t>(area.height);
    data->pixelFormat = format;
    data->reserved = 0;
    // In the bitmap's own format, scan0 points into the bitmap at the area's corner and keeps its
    // stride, so nothing is copied.
    if (format == b->format) {
        data->stride = static_cast<std::int32_t>(b->stride);
        data->scan0 = b->row(area.y) + area.x;
    } else {
        try {
            // In another format, lockBuffer holds a tightly packed converted copy. A 3 by 2 area
            // takes 6 pixels with a stride of 12 bytes.
            b->lockBuffer.resize(static_cast<std::size_t>(area.width) *
                                 static_cast<std::size_t>(area.height));
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        }
        for (int r = 0; r < area.height; ++r)
            detail::convertRow(b->row(area.y + r) + area.x,
                               b->lockBuffer.data() + static_cast<std::size_t>(r) * area.width,
                               static_cast<std::size_t>(area.width), b->format, format);
        data->stride = area.width * 4;
        data->scan0 = b->lockBuffer.data();
    }
    // locked is set only after every step has succeeded, so a failed lock leaves the bitmap
    // usable.
    b->locked = true;
    return Ok;
}

Status GdipBitmapUnlockBits(GpBitmap bitmap, BitmapData* data) {
    Bitmap* b = images().get(bitmap);
    if (!b || !data) return InvalidParameter;
    // Unlocking only discards the converted copy and frees its memory; nothing in data is read
    // back into the bitmap.
    if (!b->locked) return WrongState;
    b->locked = false;
    b->lockBuffer.clear();
    b->lockBuffer.shrink_to_fit();
    return Ok;
}

Status GdipDisposeImage(GpImage image) {
    // An unknown handle gives InvalidParameter.
    return images().remove(image) ? Ok : InvalidParameter;
}

} // namespace gdip
