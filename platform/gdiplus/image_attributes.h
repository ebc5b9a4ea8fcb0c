#pragma once
// Image attributes: the colour adjustments applied to a bitmap as it is drawn.

#include "platform/gdiplus/types.h"

namespace gdip {

Status GdipCreateImageAttributes(GpImageAttributes* attributes);
Status GdipDisposeImageAttributes(GpImageAttributes attributes);

// Sets (or with `enable` false removes) the colour matrix for `type`.
// `greyMatrix` is used with ColorMatrixFlags::AltGray and must then be given.
// Settings for the Brush, Pen and Text kinds are accepted and do not affect
// drawing bitmaps.
Status GdipSetImageAttributesColorMatrix(GpImageAttributes attributes, ColorAdjustType type, bool enable,
                                         const ColorMatrix* colourMatrix, const ColorMatrix* greyMatrix,
                                         ColorMatrixFlags flags);

// Sets (or removes) the colour key for `type`: source pixels whose red, green
// and blue each lie between those of `low` and `high` (inclusive) are left
// out. Alpha is not compared.
Status GdipSetImageAttributesColorKeys(GpImageAttributes attributes, ColorAdjustType type, bool enable,
                                       ARGB low, ARGB high);

} // namespace gdip
