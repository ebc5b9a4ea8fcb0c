/*
 * Creates, frees and edits image attributes, each holding default and bitmap-kind colour
 * adjustments, a matrix and a colour key for each. Both setters pick their settings through
 * slotFor. They accept the Brush, Pen and Text kinds without storing anything. They record in
 * bitmapMatrixSet or bitmapKeySet that the Bitmap kind was addressed. A bad handle or kind gives
 * InvalidParameter, and a refusal armed by a test gives GenericError and changes nothing.
 */
#include "platform/gdiplus/image_attributes.h"

#include "platform/common/fault.h"
#include "platform/common/try_make.h"
#include "platform/gdiplus/objects_p.h"

namespace gdip {
namespace {

// The settings that `type` changes, or null for the kinds that never affect
// drawing a bitmap (which are accepted all the same).
detail::ColourAdjustments* slotFor(detail::ImageAttributes& a, ColorAdjustType type, bool& valid) {
    // valid starts true; only a value cast outside the enum falls past the switch and clears it.
    valid = true;
    switch (type) {
    case ColorAdjustType::Default:
        return &a.defaults;
    case ColorAdjustType::Bitmap:
        return &a.bitmap;
    case ColorAdjustType::Brush:
    case ColorAdjustType::Pen:
    case ColorAdjustType::Text:
        return nullptr;
    }
    valid = false;
    return nullptr;
}

} // namespace

Status GdipCreateImageAttributes(GpImageAttributes* attributes) {
    if (!attributes) return InvalidParameter;
    *attributes = GpImageAttributes{};
    if (fault::refuses("gdip.GdipCreateImageAttributes")) return OutOfMemory;
    // A null from tryMakeUnique becomes OutOfMemory, with no handle, in addObject.
    return detail::addObject(detail::attributesTable(), platform::tryMakeUnique<detail::ImageAttributes>(),
                             attributes);
}

Status GdipDisposeImageAttributes(GpImageAttributes attributes) {
    return detail::attributesTable().remove(attributes) ? Ok : InvalidParameter;
}

Status GdipSetImageAttributesColorMatrix(GpImageAttributes attributes, ColorAdjustType type, bool enable,
                                         const ColorMatrix* colourMatrix, const ColorMatrix* greyMatrix,
                                         ColorMatrixFlags flags) {
    detail::ImageAttributes* a = detail::attributesTable().get(attributes);
    bool valid = false;
    // slotFor runs only for a live attributes object.
    detail::ColourAdjustments* slot = a ? slotFor(*a, type, valid) : nullptr;
    if (!a || !valid) return InvalidParameter;
    // The matrices and flags are checked only when enabling; disabling needs neither.
    if (enable && (!colourMatrix || (flags == ColorMatrixFlags::AltGray && !greyMatrix) ||
                   (flags != ColorMatrixFlags::Default && flags != ColorMatrixFlags::SkipGrays &&
                    flags != ColorMatrixFlags::AltGray)))
        return InvalidParameter;
    if (fault::refuses("gdip.GdipSetImageAttributesColorMatrix")) return GenericError;
    // Brush, Pen and Text settings are valid but not stored.
    if (!slot) return Ok;
    slot->hasMatrix = enable;
    if (enable) {
        slot->matrix = *colourMatrix;
        // Without a grey matrix the colour matrix is copied in, so an enabled slot always holds
        // both.
        slot->greyMatrix = greyMatrix ? *greyMatrix : *colourMatrix;
        slot->flags = flags;
    }
    // The flag is set also when disabling, so it records that the Bitmap kind was addressed at
    // all.
    if (type == ColorAdjustType::Bitmap) a->bitmapMatrixSet = true;
    return Ok;
}

Status GdipSetImageAttributesColorKeys(GpImageAttributes attributes, ColorAdjustType type, bool enable,
                                       ARGB low, ARGB high) {
    detail::ImageAttributes* a = detail::attributesTable().get(attributes);
    bool valid = false;
    detail::ColourAdjustments* slot = a ? slotFor(*a, type, valid) : nullptr;
    if (!a || !valid) return InvalidParameter;
    if (fault::refuses("gdip.GdipSetImageAttributesColorKeys")) return GenericError;
    if (!slot) return Ok;
    slot->hasKey = enable;
    // The bounds are stored even when the key is disabled.
    slot->low = low;
    slot->high = high;
    if (type == ColorAdjustType::Bitmap) a->bitmapKeySet = true;
    return Ok;
}

} // namespace gdip
