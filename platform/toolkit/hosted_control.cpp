/*
 * Hosts a control object on a form. The constructor sizes the control, may register a child window
 * of the form for it, and sends the initialise notice; start then sends either the saved-property
 * load or the new-instance defaults. A paint is split into the clip's rectangles, and each one is
 * handed to the control as a device context, while DrawBox draws into the same target. Mouse input
 * goes to the control's notices. Events the control raises go to handlers looked up on
 * eventSource().
 */
#include "platform/toolkit/hosted_control.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/window.h"
#include "platform/toolkit/color.h"
#include "platform/toolkit/painter.h"

#include <cmath>

namespace toolkit {

HostedControl::HostedControl(Container& container, std::string name, std::int16_t index,
                             std::string className, std::unique_ptr<UserControl> control, HostOptions options)
    : Control(container, std::move(name), index), m_className(std::move(className)),
      m_control(std::move(control)), m_options(options) {
    // A new instance is 3840 x 2880 twips until something sizes it.
    setGeometry(0, 0, 3840, 2880);
    // The own window starts at the initial geometry with the form's window as parent; setGeometry
    // keeps it in step and the destructor unregisters it.
    if (m_options.ownWindow) {
        gdi::WindowInfo info;
        info.parent = form().hWnd();
        Rect r = localRect();
        info.origin = {r.x, r.y};
        info.clientSize = {r.w, r.h};
        m_ownWindow = gdi::registerWindow(info);
    }
    if (m_control) m_control->UserControl_Initialize(*this);
}

HostedControl::~HostedControl() {
    // The control gets its terminate notice and is destroyed before its own window is
    // unregistered.
    if (m_control) {
        m_control->UserControl_Terminate();
        m_control.reset();
    }
    if (m_ownWindow) gdi::unregisterWindow(m_ownWindow);
}

void HostedControl::on(std::string eventName, HostedEventHandler handler) {
    // A later handler for the same event name replaces the earlier one.
    m_handlers.insert_or_assign(std::move(eventName), std::move(handler));
}

void HostedControl::start(const PropertyBag* saved) {
    // start acts once: a second call, or a host with no control, does nothing, so copyFrom on an
    // element that has already started sends no second load.
    if (!m_control || m_started) return;
    m_started = true;
    if (saved) {
        // The control reads a copy, so the caller's saved bag stays as it was.
        PropertyBag bag = *saved;
        m_control->UserControl_ReadProperties(bag);
    } else {
        m_control->UserControl_InitProperties();
    }
}

PropertyBag HostedControl::saveProperties() {
    PropertyBag bag;
    if (m_control) m_control->UserControl_WriteProperties(bag);
    return bag;
}

void HostedControl::ambientChanged(const std::string& name) {
    if (m_control) m_control->UserControl_AmbientChanged(name);
}

void HostedControl::RaiseEvent(std::string_view name, EventArgs args) {
    // Handlers come from the control that eventSource returns; a missing or empty handler drops
    // the event.
    const auto& handlers = static_cast<const HostedControl&>(eventSource()).m_handlers;
    auto it = handlers.find(name);
    if (it == handlers.end() || !it->second) return;
    // A copy, so that a handler that replaces its own handler runs to its end.
    HostedEventHandler handler = it->second;
    handler(Index(), args);
}

std::string HostedControl::AmbientScaleUnits() const {
    return std::string(scaleUnitsName(form().ScaleMode()));
}

gdi::HWND HostedControl::ContainerHwnd() const {
    return form().hWnd();
}

void HostedControl::BackStyle(std::int32_t value) {
    if (value == m_backStyle) return;
    m_backStyle = value;
    invalidate();
}

// The site's scale mode is pixels, so the width in twips is divided by kTwipsPerPixel.
float HostedControl::ScaleWidth() const {
    return static_cast<float>(widthTwips()) / kTwipsPerPixel;
}
float HostedControl::ScaleHeight() const {
    return static_cast<float>(heightTwips()) / kTwipsPerPixel;
}

float HostedControl::ScaleX(float value, std::int32_t fromScale, std::int32_t toScale) const {
    return convertScale(value, fromScale, toScale, Axis::Horizontal);
}

float HostedControl::ScaleY(float value, std::int32_t fromScale, std::int32_t toScale) const {
    return convertScale(value, fromScale, toScale, Axis::Vertical);
}

void HostedControl::Refresh() {
    ++m_repaintRequests;
    invalidate();
}

void HostedControl::DrawBox(float x1, float y1, float x2, float y2, std::uint32_t color) {
    if (!m_paintTarget) return;
    // Coordinates are control-relative pixels, rounded and offset by the painted rectangle's
    // corner. Both end points are inside the box: x1 2 and x2 5 give a width of 4.
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    int l = m_paintRect.x + px(std::min(x1, x2));
    int t = m_paintRect.y + px(std::min(y1, y2));
    int r = m_paintRect.x + px(std::max(x1, x2));
    int b = m_paintRect.y + px(std::max(y1, y2));
    outlineRect(m_paintTarget, {l, t, r - l + 1, b - t + 1}, 1, toArgb(color));
}

void HostedControl::PropertyChanged(std::string_view) {
    ++m_propertyChanged;
}

bool HostedControl::hitTest(int x, int y) {
    if (!m_control) return false;
    // Starts as outside, so a control that leaves the result unset is not hit; any result other
    // than vbHitResultHit counts as a miss.
    std::int16_t result = vbHitResultOutside;
    m_control->UserControl_HitTest(static_cast<float>(x), static_cast<float>(y), result);
    return result == vbHitResultHit;
}

void HostedControl::paint(PaintContext& context, const Rect& rect) {
    if (!m_control) return;
    Region clip(*context.clip);
    clip.intersect(rect);
    // The box outline of DrawBox stays inside the control and the damage.
    setClip(context.target, &clip);
    m_paintTarget = context.target;
    m_paintRect = rect;
    for (const Rect& part : clip.rects()) {
        // Each clip rectangle gets its own device context. The ClipRect is that rectangle relative
        // to the control's corner: part {15,12,5,5} in rect {10,10,...} gives {5,2,10,7}.
        gdi::HDC dc = gdi::CreateSurfaceDC(context.target, rect.x, rect.y,
                                           gdi::RECT{part.x, part.y, part.right(), part.bottom()});
        // A context that cannot be made skips only that rectangle.
        if (!dc) continue;
        m_control->UserControl_Paint(
            dc, ClipRect{part.x - rect.x, part.y - rect.y, part.right() - rect.x, part.bottom() - rect.y});
        gdi::DeleteDC(dc);
        // The clip is set again after each part, so every part starts under the same clip.
        setClip(context.target, &clip);
    }
    // With no target, a DrawBox called outside a paint does nothing.
    m_paintTarget = nullptr;
    setClip(context.target, context.clip);
}

void HostedControl::copyFrom(const Control& source) {
    Control::copyFrom(source);
    // The new element starts from the source's current properties, through a save and a load,
    // instead of from the new-instance defaults.
    auto& s = const_cast<HostedControl&>(static_cast<const HostedControl&>(source));
    PropertyBag bag = s.saveProperties();
    start(&bag);
}

void HostedControl::setGeometry(std::int32_t left, std::int32_t top, std::int32_t width,
                                std::int32_t height) {
    // The size is compared before the base call changes it; a move alone sends no resize notice,
    // and nothing is sent before start.
    bool resized = width != widthTwips() || height != heightTwips();
    Control::setGeometry(left, top, width, height);
    if (m_ownWindow) {
        Rect r = localRect();
        gdi::setWindowGeometry(m_ownWindow, {r.x, r.y}, {r.w, r.h});
    }
    if (resized && m_control && m_started) m_control->UserControl_Resize();
}

void HostedControl::visibilityChanged(bool visible) {
    // Only hiding is announced; showing sends no notice.
    if (!visible && m_control) m_control->UserControl_Hide();
}

namespace {

using MouseNotice = void (UserControl::*)(std::int16_t&, std::int16_t&, float&, float&);

// The control's mouse notices take their arguments by reference; it may
// change them, but the host does not read them back.
void notifyMouse(UserControl& control, MouseNotice notice, std::int16_t button, std::int16_t shift, int x,
                 int y) {
    // The notice works on these copies, so its changes never reach the caller.
    std::int16_t Button = button;
    std::int16_t Shift = shift;
    float X = static_cast<float>(x);
    float Y = static_cast<float>(y);
    (control.*notice)(Button, Shift, X, Y);
}

} // namespace

void HostedControl::mouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
    notifyMouse(*m_control, &UserControl::UserControl_MouseDown, button, shift, x, y);
}

void HostedControl::mouseMove(std::int16_t button, std::int16_t shift, int x, int y) {
    notifyMouse(*m_control, &UserControl::UserControl_MouseMove, button, shift, x, y);
}

void HostedControl::mouseUp(std::int16_t button, std::int16_t shift, int x, int y, bool) {
    // The control decides itself whether the release makes a click.
    notifyMouse(*m_control, &UserControl::UserControl_MouseUp, button, shift, x, y);
}

// Shift and position are not passed on; the control hears only that a double click happened.
void HostedControl::dblClick(std::int16_t, int, int) {
    m_control->UserControl_DblClick();
}

} // namespace toolkit
