#include "image_control/image_view.h"

#include "image_control/control_error.h"
#include "image_control/gdip_slots.h"
#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/wic/wic.h"

namespace imgctl {

void registerImageView() {
    if (!toolkit::IsControlClassRegistered(kImageViewClassName))
        toolkit::RegisterControlClass(kImageViewClassName, [] { return std::make_unique<ImageView>(); });
}

ImageView::~ImageView() {
    // A host calls UserControl_Terminate first; an instance used on its own
    // still gives its handles back.
    UserControl_Terminate();
    if (m_pWicFactory) wic::Release(m_pWicFactory);
}

void ImageView::UserControl_Initialize(toolkit::ControlSite& site) {
    m_site = &site;
    if (!gdi::GetModuleHandleA("gdiplus")) {
        // The library is started once per process and never shut down, so
        // neither the status nor the token is kept.
        std::uintptr_t token = 0;
        gdip::GdiplusStartupInput input;
        gdip::GdiplusStartup(&token, &input, nullptr);
    }
    m_eScaleUnits = 1;
}

void ImageView::UserControl_Terminate() {
    dispose(m_hAttributes);
    dispose(m_hBitmap);
    dispose(m_hPictureBitmap);
    dispose(m_hPictureAttributes);
    pvDeleteAutoRedrawDib();
}

// Called from inside a catch block: keeps the description of the error being
// handled, replacing the previous one. Nothing is shown or logged.
void ImageView::pvReportError() {
    try {
        throw;
    } catch (const std::exception& e) {
        m_sLastError = describeError(e);
    } catch (...) {
        m_sLastError = "Unknown error";
    }
}

} // namespace imgctl
