// Layered-window output: a window is made layered and shows the composed
// bitmap with per-pixel alpha and Opacity as its constant alpha.

#include "image_control/checked_math.h"
#include "image_control/image_view.h"
#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"

namespace imgctl {

// Returns true once the update call has been issued, whatever that call reports. The composed
// bitmap in m_hBitmap is the source, so it must already exist.
bool ImageView::GdipUpdateLayeredWindow(gdi::HWND hWnd) {
    bool result = false;
    gdi::HDC hScreenDC;
    gdi::HDC hMemDC;
    gdi::HBITMAP hDib;
    gdi::HGDIOBJ hPrevBitmap;
    try {
        [&] {
            // The flag stays set whatever follows.
            std::int32_t exStyle = gdi::GetWindowLongA(hWnd, gdi::GWL_EXSTYLE);
            if (!(exStyle & gdi::WS_EX_LAYERED))
                gdi::SetWindowLongA(hWnd, gdi::GWL_EXSTYLE, exStyle | gdi::WS_EX_LAYERED);
            hScreenDC = gdi::GetDC({});
            if (!hScreenDC) return;
            hMemDC = gdi::CreateCompatibleDC(hScreenDC);
            if (!hMemDC) return;
            if (gdip::GdipCreateHBITMAPFromBitmap(m_hBitmap, &hDib, 0) != gdip::Ok) return;
            hPrevBitmap = gdi::SelectObject(hMemDC, hDib);
            if (!hPrevBitmap) return;
            gdi::RECT rect;
            gdi::GetClientRect(hWnd, &rect);
            gdi::POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
            // The client rectangle is mapped into the parent's coordinates, and its top-left
            // corner becomes the window's position.
            gdi::MapWindowPoints(hWnd, gdi::GetParent(hWnd), corners, 2);
            gdi::POINT position = corners[0];
            gdi::SIZE size{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
            gdi::BlendFunction blend;
            blend.blendOp = gdi::AC_SRC_OVER;
            blend.blendFlags = 0;
            // An Opacity of 1 gives a constant alpha of 255. This constant is applied on top of
            // each pixel's own alpha.
            blend.sourceConstantAlpha = roundToByte(m_sngOpacity * 255.0);
            blend.alphaFormat = gdi::AC_SRC_ALPHA;
            gdi::POINT source{0, 0};
            // The update's own result is not examined.
            gdi::UpdateLayeredWindow(hWnd, hScreenDC, &position, &size, hMemDC, &source, 0, &blend,
                                     gdi::ULW_ALPHA);
            result = true;
        }();
    } catch (...) {
        pvReportError();
    }
    // The previous bitmap is restored only if one was selected, and always before the DIB is
    // deleted.
    if (hDib) {
        if (hPrevBitmap) gdi::SelectObject(hMemDC, hPrevBitmap);
        gdi::DeleteObject(hDib);
    }
    if (hMemDC) gdi::DeleteDC(hMemDC);
    if (hScreenDC) gdi::ReleaseDC({}, hScreenDC);
    return result;
}

} // namespace imgctl
