/*
 * Makes and frees device contexts of three kinds in the shared context table. There is one screen
 * kind, memory contexts that start with the stock bitmap selected, and surface contexts that draw
 * into a caller's pixman image at an origin inside a clip. SelectObject and DeleteDC keep each
 * non-stock bitmap's selectedInto naming the memory context that holds it, and DeleteObject checks
 * it before freeing. dcTarget gives the image, origin and clip the drawing calls use, and
 * placedRect shifts coordinates by that origin.
 */
#include "platform/gdi/dc.h"

#include "platform/common/fault.h"
#include "platform/common/try_make.h"
#include "platform/gdi/dc_target.h"
#include "platform/gdi/objects_p.h"

#include <algorithm>
#include <limits>

namespace gdi {

using namespace detail;

HDC GetDC(HWND window) {
    // Only the screen is served: any window handle other than none gives no context.
    if (window || fault::refuses("gdi.GetDC")) return {};
    auto dc = platform::tryMakeUnique<Dc>();
    if (!dc) return {};
    dc->kind = DcKind::Screen;
    return dcs().add(std::move(dc));
}

bool ReleaseDC(HWND window, HDC dc) {
    const Dc* d = dcs().get(dc);
    if (window || !d || d->kind != DcKind::Screen) return false;
    return dcs().remove(dc);
}

HDC CreateCompatibleDC(HDC dc) {
    if (!optionalDcIsValid(dc) || fault::refuses("gdi.CreateCompatibleDC")) return {};
    auto memory = platform::tryMakeUnique<Dc>();
    if (!memory) return {};
    memory->kind = DcKind::Memory;
    memory->selected = stockBitmap();
    return dcs().add(std::move(memory));
}

HDC CreateSurfaceDC(pixman_image_t* target, int originX, int originY, RECT clip) {
    if (!target || PIXMAN_FORMAT_BPP(pixman_image_get_format(target)) != 32 ||
        fault::refuses("gdi.CreateSurfaceDC"))
        return {};
    RECT bounds{0, 0, pixman_image_get_width(target), pixman_image_get_height(target)};
    auto dc = platform::tryMakeUnique<Dc>();
    if (!dc) return {};
    dc->kind = DcKind::Surface;
    // The context takes a reference of its own on the image, so the caller may drop theirs.
    dc->surface.reset(pixman_image_ref(target));
    dc->originX = originX;
    dc->originY = originY;
    // An empty clip leaves a context that draws nothing.
    dc->clip = intersect(clip, bounds).value_or(RECT{});
    return dcs().add(std::move(dc));
}

bool DeleteDC(HDC dc) {
    const Dc* d = dcs().get(dc);
    if (!d || d->kind == DcKind::Screen || fault::refuses("gdi.DeleteDC")) return false;
    if (Bitmap* b = bitmap(d->selected); b && !b->stock) b->selectedInto = {};
    return dcs().remove(dc);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    Dc* d = dcs().get(dc);
    Bitmap* incoming = bitmap(object);
    if (!d || d->kind != DcKind::Memory || !incoming || fault::refuses("gdi.SelectObject")) return {};
    // A non-stock bitmap sits in one memory context at a time, though selecting it again into the
    // same one is allowed; stock bitmaps may be shared.
    if (!incoming->stock && incoming->selectedInto && incoming->selectedInto != dc) return {};
    HGDIOBJ previous = d->selected;
    if (Bitmap* outgoing = bitmap(previous); outgoing && !outgoing->stock) outgoing->selectedInto = {};
    if (!incoming->stock) incoming->selectedInto = dc;
    d->selected = object;
    return previous;
}

bool DeleteObject(HGDIOBJ object) {
    if (fault::refuses("gdi.DeleteObject")) return false;
    if (Bitmap* b = bitmap(object)) {
        // Deleting a stock bitmap succeeds without freeing it; a bitmap still selected into a
        // context is refused.
        if (b->stock) return true;
        if (b->selectedInto) return false;
    }
    return objects().remove(object);
}

int GetDeviceCaps(HDC dc, int index) {
    if (!dcs().get(dc)) return 0;
    return index == LOGPIXELSX || index == LOGPIXELSY ? kScreenDpi : 0;
}

namespace internal {

std::optional<DcTarget> dcTarget(HDC dc) {
    const Dc* d = dcs().get(dc);
    if (!d) return std::nullopt;
    if (d->kind == DcKind::Surface) return DcTarget{d->surface.get(), d->originX, d->originY, d->clip};
    if (d->kind == DcKind::Memory) {
        const Bitmap* b = bitmap(d->selected);
        // A memory context whose bitmap has no pixman image yields no target.
        if (b && b->image) return DcTarget{b->image.get(), 0, 0, RECT{0, 0, b->width, b->height}};
    }
    return std::nullopt;
}

RECT placedRect(const DcTarget& target, std::int64_t left, std::int64_t top, std::int64_t right,
                std::int64_t bottom) {
    // The origin is added in 64 bits and clamped to the 32-bit range, so x 2147483647 with origin
    // 10 stays 2147483647 instead of wrapping.
    auto clamp = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max()));
    };
    return RECT{clamp(left + target.originX), clamp(top + target.originY), clamp(right + target.originX),
                clamp(bottom + target.originY)};
}

HBITMAP selectedBitmap(HDC dc) {
    const Dc* d = dcs().get(dc);
    if (!d || d->kind != DcKind::Memory) return {};
    return HBITMAP{d->selected.value};
}

} // namespace internal

} // namespace gdi
