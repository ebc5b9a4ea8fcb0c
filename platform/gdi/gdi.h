#pragma once
// The whole gdi layer.
//
// Operations that a test can make refuse through fault::arm, with the names:
//   gdi.GetDC, gdi.CreateCompatibleDC, gdi.CreateSurfaceDC, gdi.SelectObject,
//   gdi.DeleteDC, gdi.DeleteObject, gdi.DestroyIcon (the object stays),
//   gdi.CreateDIBSection, gdi.CreateBitmap, gdi.GetDIBits, gdi.CreateSolidBrush,
//   gdi.FillRect, gdi.CreateIconIndirect, gdi.GetIconInfo, gdi.AlphaBlend,
//   gdi.SetWindowLongA, gdi.GetClientRect, gdi.MapWindowPoints,
//   gdi.UpdateLayeredWindow, gdi.GlobalAlloc, gdi.GlobalLock,
//   gdi.OpenClipboard, gdi.EmptyClipboard, gdi.SetClipboardData, gdi.CloseClipboard

#include "platform/gdi/alpha_blend.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/brush.h"
#include "platform/gdi/clipboard.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/global_memory.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/live_objects.h"
#include "platform/gdi/module.h"
#include "platform/gdi/types.h"
#include "platform/gdi/window.h"
