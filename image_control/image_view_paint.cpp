// Composition and painting. Composition builds the composed bitmap (the
// control's size, premultiplied ARGB) once per invalidation: whatever the
// OwnerDraw handler draws, then the picture bitmap with zoom, rotation,
// stretch and colour key. Painting blends the composed bitmap 1:1 through the
// opacity matrix, or with AutoRedraw on blends a cached rendering of it.

#include "image_control/checked_math.h"
#include "image_control/gdip_slots.h"
#include "image_control/image_view.h"
#include "image_control/placement.h"
#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"

namespace imgctl {

namespace {

// Source over, constant alpha 255, premultiplied per-pixel alpha.
constexpr std::uint32_t kCacheBlend = 0x01FF0000;

} // namespace

// Rounded through roundToInt32, so a fractional ScaleWidth becomes a whole pixel count. The
// composed bitmap, the cache DIB and the blend are all sized from it.
std::int32_t ImageView::pvClientWidth() const {
    return roundToInt32(m_site->ScaleWidth());
}

std::int32_t ImageView::pvClientHeight() const {
    return roundToInt32(m_site->ScaleHeight());
}

// Clears the handle as well, so the next AutoRedraw paint or Refresh builds a new cache. With no
// cache it does nothing.
void ImageView::pvDeleteAutoRedrawDib() {
    if (m_hAutoRedrawDib) {
        gdi::DeleteObject(m_hAutoRedrawDib);
        m_hAutoRedrawDib = {};
    }
}

// Selects the cache back out of a memory context. An OwnerDraw handler that
// changes a property while the cache is rendered drops the cache while it is
// still selected, where it cannot be deleted: it is deleted here instead of
// being lost.
void ImageView::pvDeselectCache(gdi::HDC hMemDC, gdi::HGDIOBJ& hPrevBitmap, gdi::HBITMAP hSelected) {
    // An empty hPrevBitmap means nothing is selected. It is cleared after restoring, so a second
    // call does nothing; Paint and Refresh rely on this to call it both inside and after their try
    // block.
    if (!hPrevBitmap) return;
    gdi::SelectObject(hMemDC, hPrevBitmap);
    hPrevBitmap = {};
    // A bitmap that is still the current cache is kept for later paints.
    if (hSelected != m_hAutoRedrawDib) gdi::DeleteObject(hSelected);
}

// Composes into a new bitmap, which replaces hBitmap only when every GDI+ step succeeds. If any
// step fails, hBitmap keeps its old content and the result is false. The disposals after the try
// run on every path, including a throw.
bool ImageView::pvPrepareBitmap(gdip::GpBitmap& hBitmap) {
    bool result = false;
    gdip::GpBitmap hNewBitmap;
    gdip::GpGraphics hGraphics;
    try {
        // The lambda lets any failed step end the composition with a plain return and still reach
        // the disposals below.
        [&] {
            std::int32_t W = pvClientWidth();
            std::int32_t H = pvClientHeight();
            // Four bytes per 32-bit pixel; a width of 100 gives 400.
            std::int32_t stride = roundToInt32(4.0 * m_site->ScaleWidth());
            if (gdip::GdipCreateBitmapFromScan0(W, H, stride, gdip::PixelFormat32bppPARGB, nullptr,
                                                &hNewBitmap) != gdip::Ok)
                return;
            if (gdip::GdipGetImageGraphicsContext(hNewBitmap, &hGraphics) != gdip::Ok) return;
            if (gdip::GdipSetInterpolationMode(hGraphics, gdip::InterpolationMode::HighQualityBicubic) !=
                gdip::Ok)
                return;

            std::int32_t graphicsArg = static_cast<std::int32_t>(hGraphics.value);
            std::int32_t pictureArg = static_cast<std::int32_t>(m_hPictureBitmap.value);
            // These go to the handler by reference, so it may move or shrink the area the picture
            // is placed in. They start as the whole client: 0, 0, W, H.
            std::int32_t L = 0, T = 0, CW = W, CH = H;
            const toolkit::EventArg args[] = {&graphicsArg, &L, &T, &CW, &CH, &pictureArg};
            m_site->RaiseEvent("OwnerDraw", args);

            // A handler that sets CW or CH to zero or less skips the picture. What it drew itself
            // is still handed over.
            if (CW > 0 && CH > 0) {
                // With no picture in user mode, the bitmap holding only the handler's drawing is
                // handed over.
                if (!m_hPictureBitmap) {
                    // In a designer nothing is handed over, so that the paint
                    // shows the control's outline instead.
                    if (!m_site->AmbientUserMode()) dispose(hNewBitmap);
                } else {
                    float pw = 0, ph = 0;
                    if (gdip::GdipGetImageDimension(m_hPictureBitmap, &pw, &ph) != gdip::Ok) return;
                    // With Stretch, z is 1 and the destination rectangle does the scaling.
                    // Unstretched, Zoom -2 gives z = 2.
                    float z = zoomFactor(m_sngZoom, m_bStretch);
                    // For a 200×100 client and z = 2, the translation is (50, 25). The scale that
                    // follows turns it into the centre (100, 50).
                    PictureTransform t = pictureTransform(m_sngRotation, CW, CH, z);
                    // Appended after whatever transform the handler left.
                    constexpr auto kAppend = gdip::MatrixOrder::Append;
                    if (gdip::GdipRotateWorldTransform(hGraphics, t.rotation, kAppend) != gdip::Ok ||
                        gdip::GdipTranslateWorldTransform(hGraphics, t.translateX, t.translateY, kAppend) !=
                            gdip::Ok ||
                        gdip::GdipScaleWorldTransform(hGraphics, t.scale, t.scale, kAppend) != gdip::Ok)
                        return;
                    PictureRect d = pictureDestination(L, T, CW, CH, pw, ph, m_bStretch);
                    // The whole picture is drawn into d through m_hPictureAttributes, which holds
                    // the colour key prepared from MaskColor.
                    if (gdip::GdipDrawImageRectRect(hGraphics, m_hPictureBitmap, d.left, d.top, d.width,
                                                    d.height, 0, 0, pw, ph, gdip::Unit::Pixel,
                                                    m_hPictureAttributes, nullptr, nullptr) != gdip::Ok)
                        return;
                }
            }
            handOver(hBitmap, hNewBitmap);
            result = true;
        }();
    } catch (...) {
        pvReportError();
    }
    dispose(hNewBitmap);
    dispose(hGraphics);
    return result;
}

// Builds attributes whose colour matrix scales alpha alone; an opacity of 0.5 turns alpha 200 into
// 100. hAttributes is replaced only when both calls succeed.
bool ImageView::pvPrepareAttribs(float sngOpacity, gdip::GpImageAttributes& hAttributes) {
    bool result = false;
    gdip::GpImageAttributes hNewAttributes;
    try {
        if (gdip::GdipCreateImageAttributes(&hNewAttributes) == gdip::Ok) {
            // Red, green and blue pass; alpha is multiplied by the opacity.
            gdip::ColorMatrix m;
            m.m[0][0] = 1;
            m.m[1][1] = 1;
            m.m[2][2] = 1;
            m.m[3][3] = sngOpacity;
            m.m[4][4] = 1;
            if (gdip::GdipSetImageAttributesColorMatrix(hNewAttributes, gdip::ColorAdjustType::Default, true,
                                                        &m, &m,
                                                        gdip::ColorMatrixFlags::Default) == gdip::Ok) {
                handOver(hAttributes, hNewAttributes);
                result = true;
            }
        }
    } catch (...) {
        pvReportError();
    }
    dispose(hNewAttributes);
    return result;
}

// Composes if the composition is stale, then draws the composed bitmap 1:1 from (0, 0) over the
// client size, with opacity applied. Returns true only when that draw succeeds, so false whenever
// there is no composed bitmap.
bool ImageView::pvPaintControl(gdi::HDC hDC) {
    bool result = false;
    gdip::GpGraphics hGraphics;
    try {
        if (!m_bPrepared) {
            // Marked first: a failed composition is not retried until the
            // next invalidation.
            m_bPrepared = true;
            // Results are not checked. On failure m_hBitmap keeps its earlier composition or stays
            // empty, and the draw below uses it or is skipped.
            pvPrepareBitmap(m_hBitmap);
            pvPrepareAttribs(m_sngOpacity, m_hAttributes);
        }
        if (m_hBitmap && gdip::GdipCreateFromHDC(hDC, &hGraphics) == gdip::Ok) {
            float sw = m_site->ScaleWidth();
            float sh = m_site->ScaleHeight();
            result =
                gdip::GdipDrawImageRectRect(hGraphics, m_hBitmap, 0, 0, sw, sh, 0, 0, sw, sh,
                                            gdip::Unit::Pixel, m_hAttributes, nullptr, nullptr) == gdip::Ok;
        }
    } catch (...) {
        pvReportError();
    }
    dispose(hGraphics);
    return result;
}

// With AutoRedraw, an existing cache is blended as it is; otherwise a new DIB is created and
// rendered once through pvPaintControl. Without AutoRedraw, composition draws straight onto hDC.
// When nothing reaches hDC, the cache is dropped so that the next paint renders again.
void ImageView::UserControl_Paint(gdi::HDC hDC, const toolkit::ClipRect&) {
    gdi::HDC hMemDC;
    gdi::HGDIOBJ hPrevBitmap;
    gdi::HBITMAP hSelected;
    try {
        std::int32_t W = pvClientWidth();
        std::int32_t H = pvClientHeight();
        bool drawn = false;
        if (AutoRedraw()) {
            hMemDC = gdi::CreateCompatibleDC(hDC);
            if (hMemDC) {
                bool rendered = false;
                if (m_hAutoRedrawDib) {
                    hSelected = m_hAutoRedrawDib;
                    hPrevBitmap = gdi::SelectObject(hMemDC, hSelected);
                    rendered = true;
                } else {
                    void* bits = nullptr;
                    // The new DIB is stored in m_hAutoRedrawDib at once, so it is the cache even
                    // if rendering into it fails.
                    if (pvCreateDib(hMemDC, W, H, m_hAutoRedrawDib, bits)) {
                        hSelected = m_hAutoRedrawDib;
                        hPrevBitmap = gdi::SelectObject(hMemDC, hSelected);
                        rendered = pvPaintControl(hMemDC);
                    }
                }
                // kCacheBlend uses per-pixel alpha because the cache holds premultiplied pixels
                // that already include the opacity.
                if (rendered)
                    drawn = gdi::AlphaBlend(hDC, 0, 0, W, H, hMemDC, 0, 0, W, H,
                                            gdi::BlendFunction::fromValue(kCacheBlend));
            }
        } else {
            drawn = pvPaintControl(hDC);
        }

        if (!drawn) {
            if (m_hAutoRedrawDib) {
                pvDeselectCache(hMemDC, hPrevBitmap, hSelected);
                pvDeleteAutoRedrawDib();
            }
            // The outline shows the control's bounds when there is nothing to draw.
            m_site->DrawBox(0, 0, m_site->ScaleWidth() - 1, m_site->ScaleHeight() - 1, 0);
        }

        // The control's own window, when it has one, and a container with WS_EX_LAYERED are
        // updated after every paint, drawn or not.
        if (gdi::HWND own = m_site->hWnd()) GdipUpdateLayeredWindow(own);
        gdi::HWND container = m_site->ContainerHwnd();
        if (gdi::GetWindowLongA(container, gdi::GWL_EXSTYLE) & gdi::WS_EX_LAYERED)
            GdipUpdateLayeredWindow(container);
    } catch (...) {
        pvReportError();
    }
    // Usually this is where the cache leaves the context. If the call inside the try already ran,
    // hPrevBitmap is empty and this does nothing.
    pvDeselectCache(hMemDC, hPrevBitmap, hSelected);
    if (hMemDC) gdi::DeleteDC(hMemDC);
}

// With AutoRedraw, the cache is rebuilt at once on a screen-compatible context and a repaint is
// requested only if that cache could be made. Without AutoRedraw, the cache is only dropped and a
// repaint requested.
void ImageView::Refresh() {
    gdi::HDC hMemDC;
    gdi::HGDIOBJ hPrevBitmap;
    gdi::HBITMAP hSelected;
    try {
        // The old cache goes first, so the rebuilt one reflects the current composition.
        pvDeleteAutoRedrawDib();
        bool requestRepaint = true;
        if (AutoRedraw()) {
            requestRepaint = false;
            hMemDC = gdi::CreateCompatibleDC({});
            void* bits = nullptr;
            if (hMemDC && pvCreateDib(hMemDC, pvClientWidth(), pvClientHeight(), m_hAutoRedrawDib, bits)) {
                hSelected = m_hAutoRedrawDib;
                hPrevBitmap = gdi::SelectObject(hMemDC, hSelected);
                pvPaintControl(hMemDC);
                requestRepaint = true;
            }
        }
        // The cache leaves the context before the host may paint it.
        pvDeselectCache(hMemDC, hPrevBitmap, hSelected);
        if (requestRepaint) m_site->Refresh();
    } catch (...) {
        pvReportError();
    }
    pvDeselectCache(hMemDC, hPrevBitmap, hSelected);
    if (hMemDC) gdi::DeleteDC(hMemDC);
}

// Recomposes at once only when a composition exists. While it is stale, the next paint composes
// anyway.
void ImageView::Repaint() {
    try {
        if (m_bPrepared) {
            pvPrepareBitmap(m_hBitmap);
            pvPrepareAttribs(m_sngOpacity, m_hAttributes);
            Refresh();
        }
    } catch (...) {
        pvReportError();
    }
}

// Only marks the composition stale; m_hBitmap is kept until the next paint replaces it, so
// PixelARGB still reads the old pixels meanwhile.
void ImageView::pvInvalidate() {
    m_bPrepared = false;
    pvDeleteAutoRedrawDib();
    m_site->Refresh();
}

// The composed bitmap and the cache are both sized from the client, so a resize needs a new
// composition.
void ImageView::UserControl_Resize() {
    pvInvalidate();
}

// Unlike a resize, this requests no repaint and keeps the cache.
void ImageView::UserControl_Hide() {
    m_bPrepared = false;
}

} // namespace imgctl
