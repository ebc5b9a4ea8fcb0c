#pragma once
// Solid brushes and rectangle fills.

#include "platform/gdi/types.h"

namespace gdi {

// A brush of the colour 0x00BBGGRR (the top byte is ignored).
HBRUSH CreateSolidBrush(COLORREF colour);

// Fills `rect` (the context's coordinates, clipped to what the context draws
// into) with the brush's colour. Like every GDI drawing call it writes the
// alpha byte as 0. False for a stale context or brush, or a context that has
// no 32-bit pixels to draw into (the screen, a memory context with its stock
// bitmap).
bool FillRect(HDC dc, const RECT* rect, HBRUSH brush);

} // namespace gdi
