/*
 * Keeps a registry of windows that the toolkit fills and the window calls read. Each entry holds
 * the toolkit's geometry and styles plus the last layered update. Positions chain through parents:
 * screenOrigin sums client origins up to the top, and MapWindowPoints shifts points by the
 * difference of two such sums. UpdateLayeredWindow checks that its source rectangle lies inside
 * the source context's clip, then copies those pixels so that the stored update outlives the
 * context.
 */
#include "platform/gdi/window.h"

#include "platform/common/fault.h"
#include "platform/common/try_make.h"
#include "platform/gdi/dc_target.h"
#include "platform/gdi/objects_p.h"

#include <cstring>
#include <new>

namespace gdi {

namespace {

struct Window {
    WindowInfo info;
    std::optional<LayeredUpdate> lastUpdate;
};

platform::HandleTable<Window, WindowTag>& windows() {
    static platform::HandleTable<Window, WindowTag> table;
    return table;
}

// The screen position of the window's client top-left corner. A parent that
// is gone counts as the screen.
POINT screenOrigin(HWND handle) {
    POINT origin;
    // The walk stops at a none or stale parent, and a null handle gives (0, 0), the screen. A
    // child at (5, 5) inside a top-level window at (100, 50) gives (105, 55).
    for (const Window* w = windows().get(handle); w; w = windows().get(w->info.parent)) {
        origin.x += w->info.origin.x;
        origin.y += w->info.origin.y;
    }
    return origin;
}

} // namespace

HWND registerWindow(const WindowInfo& info) {
    return windows().add(platform::tryMakeUnique<Window>(Window{info, {}}));
}

bool unregisterWindow(HWND window) {
    return windows().remove(window);
}

bool setWindowGeometry(HWND window, POINT origin, SIZE clientSize) {
    Window* w = windows().get(window);
    if (!w) return false;
    w->info.origin = origin;
    w->info.clientSize = clientSize;
    return true;
}

std::int32_t GetWindowLongA(HWND window, int index) {
    const Window* w = windows().get(window);
    if (!w) return 0;
    if (index == GWL_STYLE) return w->info.style;
    if (index == GWL_EXSTYLE) return w->info.exStyle;
    return 0;
}

std::int32_t SetWindowLongA(HWND window, int index, std::int32_t value) {
    Window* w = windows().get(window);
    if (!w || (index != GWL_STYLE && index != GWL_EXSTYLE) || fault::refuses("gdi.SetWindowLongA")) return 0;
    // The reference picks the slot once, so the read of the old value and the write hit the same
    // field.
    std::int32_t& slot = index == GWL_STYLE ? w->info.style : w->info.exStyle;
    std::int32_t previous = slot;
    slot = value;
    return previous;
}

bool GetClientRect(HWND window, RECT* rect) {
    const Window* w = windows().get(window);
    if (!w || !rect || fault::refuses("gdi.GetClientRect")) return false;
    *rect = RECT{0, 0, w->info.clientSize.cx, w->info.clientSize.cy};
    return true;
}

HWND GetParent(HWND window) {
    const Window* w = windows().get(window);
    // An unregistered parent reads as none, as it does for screenOrigin.
    if (!w || !windows().get(w->info.parent)) return {};
    return w->info.parent;
}

bool MapWindowPoints(HWND from, HWND to, POINT* points, unsigned count) {
    if ((from && !windows().get(from)) || (to && !windows().get(to)) || (count && !points) ||
        fault::refuses("gdi.MapWindowPoints"))
        return false;
    // A from-origin of (105, 55) and a to-origin of (100, 50) move each point by (5, 5).
    POINT a = screenOrigin(from);
    POINT b = screenOrigin(to);
    for (unsigned i = 0; i < count; ++i) {
        points[i].x += a.x - b.x;
        points[i].y += a.y - b.y;
    }
    return true;
}

bool UpdateLayeredWindow(HWND window, HDC dst, const POINT* position, const SIZE* size, HDC src,
                         const POINT* srcPoint, COLORREF key, const BlendFunction* blend,
                         std::uint32_t flags) {
    Window* w = windows().get(window);
    if (!w || !(w->info.exStyle & WS_EX_LAYERED) || !position || !size || !srcPoint || !blend ||
        size->cx <= 0 || size->cy <= 0 || !detail::optionalDcIsValid(dst) ||
        fault::refuses("gdi.UpdateLayeredWindow"))
        return false;
    std::optional<internal::DcTarget> from = internal::dcTarget(src);
    if (!from) return false;
    // The ends are summed in 64 bits, so srcPoint plus size cannot overflow before placedRect
    // saturates them.
    RECT source = internal::placedRect(*from, srcPoint->x, srcPoint->y, std::int64_t{srcPoint->x} + size->cx,
                                       std::int64_t{srcPoint->y} + size->cy);
    std::optional<RECT> inside = detail::intersect(source, from->clip);
    // The intersection equals the source only when the whole rectangle lies within the clip; one
    // that sticks out by a pixel fails instead of being cropped.
    if (!inside || *inside != source) return false;

    LayeredUpdate update{dst, *position, *size, *srcPoint, key, *blend, flags, {}};
    try {
        // Both sizes were checked to be positive above, so the casts keep their values; an
        // allocation failure becomes a false return.
        update.pixels.resize(static_cast<std::size_t>(size->cx) * static_cast<std::size_t>(size->cy));
    } catch (const std::bad_alloc&) {
        return false;
    }
    const auto* bits = reinterpret_cast<const std::uint8_t*>(pixman_image_get_data(from->image));
    std::size_t stride = static_cast<std::size_t>(pixman_image_get_stride(from->image));
    // The copy goes row by row because the target's stride can exceed size.cx * 4. Each row starts
    // at source.left pixels of 4 bytes into the image row source.top + y.
    for (int y = 0; y < size->cy; ++y)
        std::memcpy(&update.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size->cx)],
                    bits + static_cast<std::size_t>(source.top + y) * stride +
                        static_cast<std::size_t>(source.left) * 4,
                    static_cast<std::size_t>(size->cx) * 4);
    // Any earlier update is replaced, so only the most recent is kept.
    w->lastUpdate = std::move(update);
    return true;
}

std::optional<LayeredUpdate> lastLayeredUpdate(HWND window) {
    const Window* w = windows().get(window);
    if (!w) return std::nullopt;
    // Returns a copy of the update, pixels included.
    return w->lastUpdate;
}

} // namespace gdi
