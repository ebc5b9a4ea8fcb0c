#pragma once
// Icons: a one-bit mask and an optional colour bitmap, each owned by the icon.

#include "platform/gdi/types.h"

namespace gdi {

// An icon holding its own copies of the mask and colour bitmaps of `info`
// (the caller keeps and frees its own). The mask is required and must match
// the colour bitmap's size (twice its height without a colour bitmap).
HICON CreateIconIndirect(const IconInfo* info);

// Fills `info` with new copies of the icon's bitmaps, which the caller owns
// and frees with DeleteObject; `colour` is none for a monochrome icon.
bool GetIconInfo(HICON icon, IconInfo* info);

// Frees the icon and its bitmaps; false for a stale handle.
bool DestroyIcon(HICON icon);

} // namespace gdi
