/*
 * Keeps solid brushes in the shared object table. A rectangle fill turns the context into its
 * image, moves the rectangle by the context's origin and clips it. It then writes one 32-bit value
 * with pixman_fill.
 */
#include "platform/gdi/brush.h"

#include "platform/common/fault.h"
#include "platform/common/try_make.h"
#include "platform/gdi/dc_target.h"
#include "platform/gdi/objects_p.h"

namespace gdi {

using namespace detail;

HBRUSH CreateSolidBrush(COLORREF colour) {
    if (fault::refuses("gdi.CreateSolidBrush")) return {};
    // The top byte is dropped when the brush is made, so 0xFF0000FF is stored as 0x000000FF.
    return HBRUSH{objects().add(platform::tryMakeUnique<GdiObject>(Brush{colour & 0x00FFFFFFu})).value};
}

bool FillRect(HDC dc, const RECT* rect, HBRUSH brushHandle) {
    const Brush* b = brush(brushHandle);
    if (!b || !rect || fault::refuses("gdi.FillRect")) return false;
    return internal::fillRect(dc, *rect, b->colour);
}

namespace internal {

bool fillRect(HDC dc, const RECT& rect, COLORREF colour) {
    std::optional<DcTarget> target = dcTarget(dc);
    if (!target) return false;
    RECT onTarget = placedRect(*target, rect.left, rect.top, rect.right, rect.bottom);
    std::optional<RECT> area = intersect(onTarget, target->clip);
    if (!area) return true;
    // 0x00BBGGRR becomes the pixel 0x00RRGGBB: GDI leaves the alpha byte 0.
    std::uint32_t pixel = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
    // pixman_fill takes the stride in 32-bit words, so the byte stride is divided by 4.
    pixman_fill(pixman_image_get_data(target->image), pixman_image_get_stride(target->image) / 4, 32,
                area->left, area->top, area->right - area->left, area->bottom - area->top, pixel);
    return true;
}

} // namespace internal

} // namespace gdi
