#pragma once
// Blending one context's pixels onto another's.

#include "platform/gdi/types.h"

namespace gdi {

// Blends the source rectangle of `src` onto the destination rectangle of `dst`
// with source-over: with AC_SRC_ALPHA the source carries premultiplied
// per-pixel alpha, without it every source pixel counts as opaque; in both
// cases the source is first scaled by the constant alpha:
//     dst = src * ca + dst * (1 - srcAlpha * ca)
// Both rectangles must have the same size (no stretching) and the source
// rectangle must lie inside the source's bitmap. False when a context is stale
// or has no 32-bit pixels, or the arguments are outside these rules.
bool AlphaBlend(HDC dst, int xDst, int yDst, int wDst, int hDst, HDC src, int xSrc, int ySrc, int wSrc,
                int hSrc, BlendFunction blend);

} // namespace gdi
