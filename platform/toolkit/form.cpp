/*
 * Owns a form's controls, arrays and timers, collects repaint damage and routes pointer input.
 * Invalidations add clipped rectangles to m_damage; paint takes and clears it, draws the
 * background, the picture and the children inside it, and reports the area painted. Mouse events
 * go through routeMouse, which holds a capture from the first press until every button is
 * released, turns a quick second left press into a double-click, and raises a click only for a
 * left release over the pressed control. Events that hit no control go to the form's own handlers
 * with kNoIndex.
 */
#include "platform/toolkit/form.h"

#include "platform/common/fault.h"
#include "platform/gdi/window.h"
#include "platform/toolkit/app.h"
#include "platform/toolkit/hosted_control.h"
#include "platform/toolkit/painter.h"
#include "platform/toolkit/timer.h"

#include <cstdlib>
#include <new>

namespace toolkit {
namespace {

// The platform's double-click time and the box the second press must fall in.
constexpr std::uint64_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 2;

} // namespace

Form::Form(App& app, std::string name) : m_app(app), m_name(std::move(name)) {
    m_app.addForm(this);
    gdi::WindowInfo info;
    info.clientSize = {m_app.backend().width(), m_app.backend().height()};
    m_hwnd = gdi::registerWindow(info);
}

Form::~Form() {
    // Hosted controls are told of their end while the form still stands.
    m_arrays.clear();
    m_capture = nullptr;
    m_controls.clear();
    for (auto& t : m_timers)
        m_app.removeTimer(t.get());
    m_timers.clear();
    gdi::unregisterWindow(m_hwnd);
    m_app.removeForm(this);
}

void Form::Caption(std::string value) {
    m_caption = std::move(value);
    m_app.backend().setCaption(m_caption);
}

void Form::BackColor(OleColor value) {
    if (value == m_backColor) return;
    m_backColor = value;
    invalidateAll();
}

void Form::Picture(const PictureRef& value) {
    if (value == m_picture.picture()) return;
    Rect old{0, 0, m_picture.width(), m_picture.height()};
    m_picture.set(value);
    invalidate(old);
    // Both the old and the new extents are repainted, since the picture's size can change.
    invalidate({0, 0, m_picture.width(), m_picture.height()});
}

void Form::ScaleMode(std::int32_t value) {
    if (value == m_scaleMode) return;
    m_scaleMode = value;
    for (auto& c : m_controls)
        if (auto* hosted = dynamic_cast<HostedControl*>(c.get())) hosted->ambientChanged("ScaleUnits");
}

int Form::innerWidth() const {
    return m_app.backend().width();
}
int Form::innerHeight() const {
    return m_app.backend().height();
}

void Form::setDesignSize(int width, int height) {
    m_app.backend().setDesignSize(width, height);
    surfaceResized();
}

float Form::ScaleWidth() const {
    return convertScale(static_cast<float>(innerWidth()), vbPixels, m_scaleMode, Axis::Horizontal);
}

float Form::ScaleHeight() const {
    return convertScale(static_cast<float>(innerHeight()), vbPixels, m_scaleMode, Axis::Vertical);
}

HostedControl* Form::addUserControl(std::string name, std::string_view className, const PropertyBag* saved,
                                    Container* parent, HostOptions options) {
    std::unique_ptr<UserControl> instance = CreateControlInstance(className);
    if (!instance) return nullptr;
    HostedControl& hosted = adoptControl(std::make_unique<HostedControl>(
        parentOr(parent), std::move(name), kNoIndex, std::string(className), std::move(instance), options));
    hosted.start(saved);
    return &hosted;
}

ControlArray<HostedControl>* Form::addUserControlArray(std::string name, std::string_view className,
                                                       const PropertyBag* saved, Container* parent) {
    std::unique_ptr<UserControl> instance = CreateControlInstance(className);
    if (!instance) return nullptr;
    HostedControl& zero = adoptControl(std::make_unique<HostedControl>(
        parentOr(parent), std::move(name), 0, std::string(className), std::move(instance), HostOptions{}));
    zero.start(saved);
    return &adoptArray<HostedControl>(
        zero, [this](const HostedControl& z, std::int16_t index) -> HostedControl& {
            // Each element gets its own new instance of element 0's class, with default host
            // options.
            auto element =
                std::make_unique<HostedControl>(z.container(), z.Name(), index, z.className(),
                                                CreateControlInstance(z.className()), HostOptions{});
            return loadElement(z, std::move(element));
        });
}

void Form::keep(std::unique_ptr<Control> control) {
    // When refused, the throw comes before the form takes ownership, so nothing is left behind.
    if (fault::refuses("toolkit.CreateControl")) throw std::bad_alloc();
    Control* ref = control.get();
    m_controls.push_back(std::move(control));
    try {
        ref->container().adopt(ref);
    } catch (...) {
        // If the container cannot adopt it, the control is removed and destroyed, so it is never
        // owned without being in its container's list.
        m_controls.pop_back();
        throw;
    }
}

Timer& Form::addTimer(std::string name) {
    m_timers.push_back(std::make_unique<Timer>(m_app, std::move(name)));
    m_app.addTimer(m_timers.back().get());
    return *m_timers.back();
}

void Form::invalidate(const Rect& rect) {
    // Damage is clipped to the surface and accumulates until paint takes it.
    Rect r = rect.intersected({0, 0, innerWidth(), innerHeight()});
    m_damage.add(r);
}

void Form::invalidateAll() {
    m_damage.add(Rect{0, 0, innerWidth(), innerHeight()});
}

PaintStats Form::paint(pixman_image_t* target) {
    Region clip = m_damage;
    m_damage.clear();
    clip.intersect({0, 0, pixman_image_get_width(target), pixman_image_get_height(target)});
    m_lastPaint = {};
    if (clip.empty()) return m_lastPaint;
    paintRegion(target, clip);
    m_lastPaint.pixels = clip.area();
    m_lastPaint.rects = static_cast<int>(clip.rects().size());
    return m_lastPaint;
}

void Form::paintWhole(pixman_image_t* target) {
    paintRegion(target, Region(Rect{0, 0, pixman_image_get_width(target), pixman_image_get_height(target)}));
}

void Form::paintRegion(pixman_image_t* target, const Region& clip) {
    setClip(target, &clip);
    // Filling the extents is enough, because the clip set just before keeps the fill to the
    // damaged rectangles.
    fillRect(target, clip.extents(), toArgb(m_backColor));
    drawPicture(target, m_picture.image(), {0, 0, m_picture.width(), m_picture.height()}, false);
    PaintContext context{target, &clip};
    paintChildren(context, clip);
    setClip(target, nullptr);
}

void Form::show() {
    m_app.backend().setCaption(m_caption);
    invalidateAll();
    if (m_activated) return;
    m_activated = true;
    // Each show resends the caption and repaints everything, but onActivate runs only the first
    // time.
    if (onActivate) onActivate();
}

void Form::surfaceResized() {
    gdi::setWindowGeometry(m_hwnd, {0, 0}, {innerWidth(), innerHeight()});
    invalidateAll();
}

void Form::controlHidden(Control* control) {
    // A control that disappears while it holds the mouse loses it; the
    // release then goes nowhere.
    if (m_capture == control) m_capture = nullptr;
    // Clearing the pending press keeps a later press from pairing as a double-click with a control
    // that can no longer be reached.
    if (m_lastPress.target == control) m_lastPress.valid = false;
}

void Form::cancelMouse() {
    m_capture = nullptr;
    m_formCapture = false;
    m_buttons = 0;
    m_inDoubleClick = false;
    m_lastPress.valid = false;
}

void Form::raiseFormMouse(const MouseHandler& handler, const InputEvent& event) {
    if (!handler) return;
    // A move reports all held buttons; a press or release reports only its own button.
    handler(kNoIndex, event.kind == InputEvent::Kind::MouseMove ? m_buttons : event.button, event.shift,
            convertScale(static_cast<float>(event.x), vbPixels, m_scaleMode, Axis::Horizontal),
            convertScale(static_cast<float>(event.y), vbPixels, m_scaleMode, Axis::Vertical));
}

void Form::updatePointer(Control* over) {
    std::int16_t pointer = over ? over->MousePointer() : vbDefault;
    if (pointer == m_pointer) return;
    m_pointer = pointer;
    m_app.backend().setPointer(pointer);
}

void Form::handleInput(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::Resized:
        surfaceResized();
        return;
    case InputEvent::Kind::CloseRequest:
        return;
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
        routeMouse(event);
        return;
    }
}

void Form::routeMouse(const InputEvent& event) {
    // Any held button means the pointer is captured by whatever the first press chose.
    const bool captured = m_buttons != 0;
    auto local = [&](Control* c, int& x, int& y) {
        Rect r = c->surfaceRect();
        x = event.x - r.x;
        y = event.y - r.y;
    };
    int x = 0;
    int y = 0;

    if (event.kind == InputEvent::Kind::MouseMove) {
        Control* over = controlAt(event.x, event.y);
        // The pointer shape follows the control under the pointer even while another control holds
        // the capture.
        updatePointer(over);
        Control* target = captured ? m_capture : over;
        // A press whose target has since been hidden or disabled leaves neither capture set, and
        // its moves go nowhere.
        if (captured && !m_capture && !m_formCapture) return;
        if (!target) {
            raiseFormMouse(onMouseMove, event);
            return;
        }
        local(target, x, y);
        target->mouseMove(m_buttons, event.shift, x, y);
        return;
    }

    if (event.kind == InputEvent::Kind::MouseDown) {
        if (!captured) {
            m_capture = controlAt(event.x, event.y);
            m_formCapture = m_capture == nullptr;
            m_inDoubleClick = false;
        } else if (!m_capture && !m_formCapture) {
            m_buttons |= event.button;
            return;
        }
        m_buttons |= event.button;
        Control* target = m_capture;
        std::uint64_t now = event.time;
        bool leftOnly = event.button == vbLeftButton && m_buttons == vbLeftButton;
        // Example: a left press at (100, 50) at 1000 ms, then one at (101, 52) at 1400 ms on the
        // same target, lies within 2 pixels on each axis and within 500 ms, so it is the second
        // press. Any other button held at the same time breaks the pair.
        bool second = leftOnly && m_lastPress.valid && m_lastPress.target == target &&
                      m_lastPress.onForm == (target == nullptr) && now - m_lastPress.time <= kDoubleClickMs &&
                      std::abs(event.x - m_lastPress.x) <= kDoubleClickSlop &&
                      std::abs(event.y - m_lastPress.y) <= kDoubleClickSlop;
        if (second && target && target->takesDoubleClicks()) {
            // The second press of a double click: no mouse-down, a
            // double-click instead, and its release makes no click.
            m_lastPress.valid = false;
            m_inDoubleClick = true;
            local(target, x, y);
            target->dblClick(event.shift, x, y);
            return;
        }
        // A press that paired but went to the form, or to a control that refuses double clicks, is
        // stored as not valid, so a third press starts a new pair instead of pairing again.
        m_lastPress = {target, target == nullptr, now, event.x, event.y, leftOnly && !second};
        if (!target) {
            raiseFormMouse(onMouseDown, event);
            return;
        }
        local(target, x, y);
        target->mouseDown(event.button, event.shift, x, y);
        return;
    }

    // MouseUp.
    if (!captured) return;
    m_buttons = static_cast<std::int16_t>(m_buttons & ~event.button);
    Control* target = m_capture;
    bool formTarget = m_formCapture;
    bool doubleClick = m_inDoubleClick;
    // The capture ends only when the last button is released.
    if (m_buttons == 0) {
        m_capture = nullptr;
        m_formCapture = false;
        m_inDoubleClick = false;
    }
    if (target) {
        // A click needs a left release that does not end a double-click, over the same control
        // that was pressed.
        bool clicked = event.button == vbLeftButton && !doubleClick && controlAt(event.x, event.y) == target;
        local(target, x, y);
        target->mouseUp(event.button, event.shift, x, y, clicked);
    } else if (formTarget) {
        raiseFormMouse(onMouseUp, event);
    }
}

} // namespace toolkit
