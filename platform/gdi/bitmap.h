#pragma once
// Bitmaps: 32-bit DIB sections and device-dependent bitmaps of one or 32 bits
// per pixel, and reading their rows.
//
// A 32-bit pixel is the four bytes blue, green, red, alpha (a little-endian
// 0xAARRGGBB). GDI does not interpret the alpha byte: pixels stay exactly as
// the caller wrote them, premultiplied or not. One-bit rows hold the leftmost
// pixel in the most significant bit.

#include "platform/gdi/types.h"

namespace gdi {

// A 32-bit top-down DIB section (header bitCount 32, compression BI_RGB,
// negative height), every byte 0; `*bits` receives the address of its pixels,
// rows of width x 4 bytes with no gap, valid until the bitmap is deleted.
// None (and `*bits` null) for any other header, a size that overflows or
// cannot be allocated, or a stale context. `dc` (may be none) is not used
// otherwise.
HBITMAP CreateDIBSection(HDC dc, const BitmapInfoHeader* header, unsigned usage, void** bits);

// A bitmap of width x height with 1 plane and 1 or 32 bits per pixel. `bits`
// (may be null: all zero) holds the initial rows, each padded to a multiple of
// 2 bytes for one bit per pixel, width x 4 bytes for 32.
HBITMAP CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel, const void* bits);

// Copies rows `start` to `start + lines - 1` of `bitmap` into `bits` in the
// layout that `header` describes: 32 bits per pixel, BI_RGB, the bitmap's
// width; a negative height asks for top-down rows (row `start` is the top one
// counted from the top), a positive one for bottom-up rows (counted from the
// bottom). One-bit pixels come out as 0x00000000 and 0x00FFFFFF. Returns the
// number of rows copied, 0 on any failure. `dc` (may be none) is only checked.
int GetDIBits(HDC dc, HBITMAP bitmap, unsigned start, unsigned lines, void* bits,
              const BitmapInfoHeader* header, unsigned usage);

// The size and layout of a bitmap; false for a stale handle.
bool GetObject(HBITMAP bitmap, BitmapDescription* out);

} // namespace gdi
