#pragma once
// Device contexts: the screen's, memory contexts with a selected bitmap, and
// contexts that draw onto a surface that the toolkit owns.
//
// A memory context starts with a 1 x 1 one-bit stock bitmap selected, as the
// platform's do; SelectObject hands back whatever it replaces so that the
// caller can select it back before deleting its own bitmap. Only bitmaps can
// be selected. All of this runs on the window thread only.

#include "platform/gdi/types.h"

#include <pixman.h>

namespace gdi {

// The screen's resolution: 96 dots per inch, 15 twips to the pixel.
constexpr int kScreenDpi = 96;
constexpr int kTwipsPerPixel = 15;

// GetDeviceCaps indices.
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// The screen's device context for no window; none for any other window (a
// window's surface is reached through the toolkit's own context instead).
HDC GetDC(HWND window);
// Releases a context from GetDC; false for any other context.
bool ReleaseDC(HWND window, HDC dc);

// A memory context compatible with `dc` (none: the screen); none when `dc` is
// not a live context.
HDC CreateCompatibleDC(HDC dc);
// Deletes a memory or surface context; the bitmap selected in it stays alive.
bool DeleteDC(HDC dc);

// A context whose point (0, 0) is the pixel (originX, originY) of `target`,
// clipped to `clip` given in the target's pixel coordinates (and to the
// target's bounds). The target must be a 32-bit pixman image; the context
// holds a reference to it until DeleteDC.
HDC CreateSurfaceDC(pixman_image_t* target, int originX, int originY, RECT clip);

// Selects a bitmap into a memory context. Returns the object it replaces, or
// none when the context or the bitmap is not live, the object is no bitmap,
// the context is no memory context, or the bitmap is selected in another
// context.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);

// Frees a bitmap or a brush. False for a stale handle and for a bitmap that is
// still selected into a context; a stock object is never freed (true).
bool DeleteObject(HGDIOBJ object);

// LOGPIXELSX and LOGPIXELSY give 96 for every context; other indices 0.
int GetDeviceCaps(HDC dc, int index);

} // namespace gdi
