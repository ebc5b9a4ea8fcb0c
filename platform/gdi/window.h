#pragma once
// Windows as the image control sees them: styles, client rectangles, point
// mapping and layered-window updates, on a registry that the toolkit fills.
//
// A window is its client area: a size, and the position of its top-left
// corner in its parent's client coordinates (on the screen for a window with
// no parent).

#include "platform/gdi/types.h"

#include <optional>
#include <vector>

namespace gdi {

// Style slots of GetWindowLongA and SetWindowLongA.
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
// The layered flag of the extended style.
constexpr std::int32_t WS_EX_LAYERED = 0x80000;
// UpdateLayeredWindow flag: blend with the source's per-pixel alpha.
constexpr std::uint32_t ULW_ALPHA = 2;

// The toolkit's side of the registry.
struct WindowInfo {
    HWND parent;  // none for a top-level window
    POINT origin; // client top-left, in the parent's client coordinates
    SIZE clientSize;
    std::int32_t style = 0;
    std::int32_t exStyle = 0;
};
HWND registerWindow(const WindowInfo& info);
// Forgets the window; its children then count as top-level.
bool unregisterWindow(HWND window);
// Moves or resizes a registered window.
bool setWindowGeometry(HWND window, POINT origin, SIZE clientSize);

// The style slot `index` (GWL_STYLE or GWL_EXSTYLE); 0 for a stale window or
// another index.
std::int32_t GetWindowLongA(HWND window, int index);
// Writes the slot and returns its previous value; 0 on failure.
std::int32_t SetWindowLongA(HWND window, int index, std::int32_t value);

// (0, 0) to the client size.
bool GetClientRect(HWND window, RECT* rect);
// The parent window, none for a top-level window or a stale handle.
HWND GetParent(HWND window);
// Converts `count` points from the client coordinates of `from` to those of
// `to` (none: the screen).
bool MapWindowPoints(HWND from, HWND to, POINT* points, unsigned count);

// Shows the source context's pixels in a layered window: position and size
// on the parent (or the screen), the source point in `src`, a colour key, the
// blend function and the flags. Fails for a window without WS_EX_LAYERED, a
// missing argument, an empty size, or a source without 32-bit pixels covering
// the source rectangle. The registry keeps the last successful update for the
// toolkit to present.
bool UpdateLayeredWindow(HWND window, HDC dst, const POINT* position, const SIZE* size, HDC src,
                         const POINT* srcPoint, COLORREF key, const BlendFunction* blend,
                         std::uint32_t flags);

// What UpdateLayeredWindow last received for a window, with a copy of the
// source pixels (size.cx x size.cy, top row first).
struct LayeredUpdate {
    HDC dst;
    POINT position;
    SIZE size;
    POINT srcPoint;
    COLORREF key = 0;
    BlendFunction blend;
    std::uint32_t flags = 0;
    std::vector<std::uint32_t> pixels;
};
std::optional<LayeredUpdate> lastLayeredUpdate(HWND window);

} // namespace gdi
