#pragma once
// Graphics contexts: drawing bitmaps into a bitmap or onto a device context.

#include "platform/gdi/types.h"
#include "platform/gdiplus/types.h"

namespace gdip {

// A context that draws into the bitmap `image`. It starts with the default
// interpolation and the identity world transform. The bitmap must live as
// long as the context draws.
Status GdipGetImageGraphicsContext(GpImage image, GpGraphics* graphics);

// A context that draws onto a device context: into the 32-bit bitmap selected
// into a memory context, or onto the toolkit's surface through a surface
// context, with the context's origin and clip. The target is looked up at each
// drawing, so the selection may change in between.
Status GdipCreateFromHDC(gdi::HDC dc, GpGraphics* graphics);

Status GdipDeleteGraphics(GpGraphics graphics);

// HighQualityBicubic and HighQuality filter with a bicubic kernel widened to
// the actual scale (antialiased when shrinking); NearestNeighbor picks pixels;
// every other mode is bilinear.
Status GdipSetInterpolationMode(GpGraphics graphics, InterpolationMode mode);
Status GdipGetInterpolationMode(GpGraphics graphics, InterpolationMode* mode);

// The world transform maps page coordinates (pixels) to the device. Angles are
// degrees, clockwise on the y-down surface. With MatrixOrder::Append the new
// operation applies after the transform so far.
Status GdipRotateWorldTransform(GpGraphics graphics, float angle, MatrixOrder order);
Status GdipTranslateWorldTransform(GpGraphics graphics, float dx, float dy, MatrixOrder order);
Status GdipScaleWorldTransform(GpGraphics graphics, float sx, float sy, MatrixOrder order);
Status GdipResetWorldTransform(GpGraphics graphics);
// The six elements m11, m12, m21, m22, dx, dy: a page point (x, y) lands on
// (m11 x + m21 y + dx, m12 x + m22 y + dy).
Status GdipGetWorldTransformElements(GpGraphics graphics, float elements[6]);

// Draws the source rectangle of `image` (in pixels: `srcUnit` Unit::Pixel)
// scaled into the destination rectangle, through the world transform, blended
// source-over with per-pixel alpha, after the colour key and colour matrix of
// `attributes` (none: the pixels as they are). `callback` (may be null) is
// asked once before drawing. Drawing with scale 1 on whole-pixel offsets is an
// exact copy. A source rectangle of no width or height is InvalidParameter;
// an empty destination draws nothing.
Status GdipDrawImageRectRect(GpGraphics graphics, GpImage image, float dstX, float dstY, float dstWidth,
                             float dstHeight, float srcX, float srcY, float srcWidth, float srcHeight,
                             Unit srcUnit, GpImageAttributes attributes, DrawImageAbort callback,
                             void* callbackData);

} // namespace gdip
