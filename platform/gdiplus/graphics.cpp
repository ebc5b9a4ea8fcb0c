// Graphics contexts and their settings.

#include "platform/gdiplus/graphics.h"

#include "platform/common/fault.h"
#include "platform/common/try_make.h"
#include "platform/gdi/dc_target.h"
#include "platform/gdiplus/objects_p.h"

#include <cmath>

namespace gdip {
namespace {

using detail::Affine;

// Shared by rotate, translate and scale. It checks the handle and order, lets a test refuse by
// operation name (GenericError, transform unchanged), then composes. Append puts the step after
// the current transform and Prepend before it.
Status transform(GpGraphics graphics, const Affine& step, MatrixOrder order, const char* operation) {
    detail::Graphics* g = detail::graphicsTable().get(graphics);
    // Any MatrixOrder value other than Append or Prepend is rejected.
    if (!g || (order != MatrixOrder::Append && order != MatrixOrder::Prepend)) return InvalidParameter;
    if (fault::refuses(operation)) return GenericError;
    g->world = order == MatrixOrder::Append ? Affine::then(g->world, step) : Affine::then(step, g->world);
    return Ok;
}

} // namespace

Status GdipGetImageGraphicsContext(GpImage image, GpGraphics* graphics) {
    if (!graphics) return InvalidParameter;
    *graphics = GpGraphics{};
    detail::Bitmap* b = detail::images().get(image);
    if (!b) return InvalidParameter;
    // A locked bitmap cannot get a context.
    if (b->locked) return WrongState;
    if (fault::refuses("gdip.GdipGetImageGraphicsContext")) return OutOfMemory;
    auto g = platform::tryMakeUnique<detail::Graphics>();
    // The context keeps only the handle, and drawing looks the bitmap up again. A null from
    // tryMakeUnique becomes OutOfMemory in addObject.
    if (g) g->image = image;
    return detail::addObject(detail::graphicsTable(), std::move(g), graphics);
}

Status GdipCreateFromHDC(gdi::HDC dc, GpGraphics* graphics) {
    if (!graphics) return InvalidParameter;
    *graphics = GpGraphics{};
    // The device context must have a target now, and drawing looks it up again each time.
    if (!gdi::internal::dcTarget(dc)) return InvalidParameter;
    if (fault::refuses("gdip.GdipCreateFromHDC")) return OutOfMemory;
    auto g = platform::tryMakeUnique<detail::Graphics>();
    if (g) g->dc = dc;
    return detail::addObject(detail::graphicsTable(), std::move(g), graphics);
}

Status GdipDeleteGraphics(GpGraphics graphics) {
    // An unknown or already deleted handle gives InvalidParameter.
    return detail::graphicsTable().remove(graphics) ? Ok : InvalidParameter;
}

Status GdipSetInterpolationMode(GpGraphics graphics, InterpolationMode mode) {
    detail::Graphics* g = detail::graphicsTable().get(graphics);
    auto value = static_cast<std::int32_t>(mode);
    // Going through int32 catches values cast into the enum outside 0..HighQualityBicubic.
    if (!g || value < 0 || value > static_cast<std::int32_t>(InterpolationMode::HighQualityBicubic))
        return InvalidParameter;
    if (fault::refuses("gdip.GdipSetInterpolationMode")) return GenericError;
    g->mode = mode;
    return Ok;
}

Status GdipGetInterpolationMode(GpGraphics graphics, InterpolationMode* mode) {
    detail::Graphics* g = detail::graphicsTable().get(graphics);
    if (!g || !mode) return InvalidParameter;
    *mode = g->mode;
    return Ok;
}

Status GdipRotateWorldTransform(GpGraphics graphics, float angle, MatrixOrder order) {
    // NaN and infinities are rejected before composing, so the world transform stays finite.
    if (!std::isfinite(angle)) return InvalidParameter;
    return transform(graphics, Affine::rotation(angle), order, "gdip.GdipRotateWorldTransform");
}

Status GdipTranslateWorldTransform(GpGraphics graphics, float dx, float dy, MatrixOrder order) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return InvalidParameter;
    return transform(graphics, Affine::translation(dx, dy), order, "gdip.GdipTranslateWorldTransform");
}

Status GdipScaleWorldTransform(GpGraphics graphics, float sx, float sy, MatrixOrder order) {
    if (!std::isfinite(sx) || !std::isfinite(sy)) return InvalidParameter;
    return transform(graphics, Affine::scaling(sx, sy), order, "gdip.GdipScaleWorldTransform");
}

Status GdipResetWorldTransform(GpGraphics graphics) {
    detail::Graphics* g = detail::graphicsTable().get(graphics);
    if (!g) return InvalidParameter;
    // A default Affine is the identity.
    g->world = Affine{};
    return Ok;
}

Status GdipGetWorldTransformElements(GpGraphics graphics, float elements[6]) {
    detail::Graphics* g = detail::graphicsTable().get(graphics);
    if (!g || !elements) return InvalidParameter;
    const Affine& w = g->world;
    // The matrix order is m11, m12, m21, m22, dx, dy, and the doubles are narrowed to float.
    const double values[6] = {w.m11, w.m12, w.m21, w.m22, w.dx, w.dy};
    for (int i = 0; i < 6; ++i)
        elements[i] = static_cast<float>(values[i]);
    return Ok;
}

} // namespace gdip
