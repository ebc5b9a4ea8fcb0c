#pragma once
// Bitmaps: creation, conversion, decoding, pixel access and release.

#include "platform/gdi/types.h"
#include "platform/gdiplus/types.h"

#include <string_view>

namespace ole {
class Stream;
}

namespace gdip {

// A bitmap of width x height in one of the three 32-bit formats. With `scan0`
// the bitmap uses that memory in place (rows top first, `stride` bytes apart,
// a positive multiple of 4 of at least width x 4) and it must outlive the
// bitmap; without, the library allocates the pixels, all 0, and ignores
// `stride`.
Status GdipCreateBitmapFromScan0(int width, int height, int stride, PixelFormat format, std::uint8_t* scan0,
                                 GpBitmap* bitmap);

// A bitmap owning a copy of a GDI bitmap's pixels, in PixelFormat32bppRGB:
// the alpha bytes of a 32-bit bitmap are ignored, a one-bit bitmap comes out
// black and white. `palette` is accepted and unused: no bitmap here has one.
Status GdipCreateBitmapFromHBITMAP(gdi::HBITMAP hbitmap, gdi::HPALETTE palette, GpBitmap* bitmap);

// A straight-ARGB bitmap owning a copy of an icon: the colour bitmap's red,
// green and blue, with alpha 255 where the mask bit is 0 and 0 where it is 1.
// A monochrome icon gives black and white with the same transparency.
Status GdipCreateBitmapFromHICON(gdi::HICON icon, GpBitmap* bitmap);

// A new bitmap owning a copy of the area (x, y, width, height) of `source`,
// converted to `format` (premultiplied to straight divides the colours by
// alpha; straight to premultiplied multiplies them).
Status GdipCloneBitmapAreaI(int x, int y, int width, int height, PixelFormat format, GpBitmap source,
                            GpBitmap* clone);

// A new 32-bit top-down GDI bitmap (a DIB section) of the bitmap's pixels with
// premultiplied alpha, composited over `background` when its alpha is not 0.
// The caller owns it.
Status GdipCreateHBITMAPFromBitmap(GpBitmap bitmap, gdi::HBITMAP* hbitmap, ARGB background);

// Decodes a PNG, JPEG, BMP or GIF file (the first frame) at a UTF-8 path into
// a straight-ARGB bitmap. FileNotFound, AccessDenied (also for a directory),
// UnknownImageFormat, InvalidParameter (damaged data) or OutOfMemory (a size
// beyond what the layer allocates) on failure.
Status GdipLoadImageFromFile(std::string_view path, GpImage* image);

// The same from the rest of a stream, which is read to its end at once; the
// image does not need the stream afterwards.
Status GdipLoadImageFromStream(ole::Stream* stream, GpImage* image);

// Width and height in pixels.
Status GdipGetImageDimension(GpImage image, float* width, float* height);
Status GdipGetImagePixelFormat(GpImage image, PixelFormat* format);

// Locks `rect` (null: the whole bitmap) for reading (`flags` ImageLockModeRead)
// in `format`; `data` then describes the rows. Writing is not supported
// (NotImplemented). While locked, the bitmap refuses other access (WrongState).
Status GdipBitmapLockBits(GpBitmap bitmap, const Rect* rect, std::uint32_t flags, PixelFormat format,
                          BitmapData* data);
Status GdipBitmapUnlockBits(GpBitmap bitmap, BitmapData* data);

// One pixel as straight 0xAARRGGBB, whatever the bitmap's format; outside the
// bitmap InvalidParameter.
Status GdipBitmapGetPixel(GpBitmap bitmap, int x, int y, ARGB* colour);
Status GdipBitmapSetPixel(GpBitmap bitmap, int x, int y, ARGB colour);

// Frees an image; its handle goes stale. A graphics context on it then fails.
Status GdipDisposeImage(GpImage image);

} // namespace gdip
