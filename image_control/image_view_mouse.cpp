// Mouse input: the host's notifications become MouseDown, MouseMove and
// MouseUp in the container's unit, and Click or ContextMenu when a button
// pressed over the control is released inside it.

#include "image_control/image_view.h"

namespace imgctl {

namespace {

constexpr std::int16_t kLeftButton = 1;
constexpr std::int16_t kRightButton = 2;

} // namespace

// Button and Shift go to the handler by reference so that its changes are
// seen here afterwards; X and Y are converted copies.
void ImageView::pvRaiseMouse(const char* name, std::int16_t& Button, std::int16_t& Shift, float X, float Y) {
    const toolkit::EventArg args[] = {&Button, &Shift, &X, &Y};
    m_site->RaiseEvent(name, args);
}

void ImageView::UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    float x = m_site->ScaleX(X, m_site->ScaleMode(), m_eScaleUnits);
    float y = m_site->ScaleY(Y, m_site->ScaleMode(), m_eScaleUnits);
    pvRaiseMouse("MouseDown", Button, Shift, x, y);
    pvStoreMouseDown(Button);
}

void ImageView::UserControl_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    float x = m_site->ScaleX(X, m_site->ScaleMode(), m_eScaleUnits);
    float y = m_site->ScaleY(Y, m_site->ScaleMode(), m_eScaleUnits);
    pvRaiseMouse("MouseMove", Button, Shift, x, y);
}

void ImageView::UserControl_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    try {
        float x = m_site->ScaleX(X, m_site->ScaleMode(), m_eScaleUnits);
        float y = m_site->ScaleY(Y, m_site->ScaleMode(), m_eScaleUnits);
        pvRaiseMouse("MouseUp", Button, Shift, x, y);
        // A handler that sets Button to -1 cancels the click and keeps the
        // pending press.
        if (Button == -1) return;
        // The release is tested where the host reported it, in the control's
        // own pixels, not in the converted position.
        bool inside = X >= 0 && X < m_site->ScaleWidth() && Y >= 0 && Y < m_site->ScaleHeight();
        if (inside && Button != 0) {
            std::int16_t b = static_cast<std::int16_t>(Button & m_iDownButton);
            if (b & kLeftButton)
                m_site->RaiseEvent("Click", {});
            else if (b & kRightButton)
                m_site->RaiseEvent("ContextMenu", {});
        }
        m_iDownButton = 0;
    } catch (...) {
        pvReportError();
    }
}

// The host sends this instead of the mouse-down of a double click's second
// press, so the release that follows raises Click once more.
void ImageView::UserControl_DblClick() {
    std::int16_t button = kLeftButton;
    pvStoreMouseDown(button);
    m_site->RaiseEvent("DblClick", {});
}

// Transparent pixels catch the mouse like opaque ones.
void ImageView::UserControl_HitTest(float, float, std::int16_t& HitResult) {
    HitResult = toolkit::vbHitResultHit;
}

void ImageView::pvStoreMouseDown(std::int16_t& Button) {
    m_iDownButton = Button;
}

} // namespace imgctl
