/*
 * Implements the state every control shares: geometry kept in twips and converted to and from the
 * form's scale mode on each access, visibility, enabled state, stacking and mouse-event dispatch.
 * Every geometry setter goes through setGeometry, which repaints the old and the new rectangle.
 * ZOrder has the container restack and then trims the reported damage with keepShownPart before
 * handing it to the form. Mouse input arrives in control pixels, is converted to the form's scale
 * mode and is raised through eventSource(), so array elements run element 0's handlers with their
 * own index.
 */
#include "platform/toolkit/control.h"

#include "platform/toolkit/container.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/units.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

Control::Control(Container& container, std::string name, std::int16_t index)
    : m_container(&container), m_name(std::move(name)), m_index(index) {}

Form& Control::form() const {
    return m_container->form();
}

float Control::toContainer(std::int32_t twips, bool horizontal) const {
    return convertScale(static_cast<float>(twips), vbTwips, form().ScaleMode(),
                        horizontal ? Axis::Horizontal : Axis::Vertical);
}

std::int32_t Control::fromContainer(float value, bool horizontal) const {
    float twips =
        convertScale(value, form().ScaleMode(), vbTwips, horizontal ? Axis::Horizontal : Axis::Vertical);
    // A NaN or infinite result, such as from a huge float input, becomes 0 instead of reaching the
    // clamp and lround.
    if (!std::isfinite(twips)) return 0;
    // Far beyond any screen, yet small enough that a position plus a size
    // still fits the 32-bit twips.
    constexpr float kMaxTwips = 1.0e9f;
    // Example: a left of 1e9 twips plus a width of 1e9 is 2e9, still below the int32 limit of
    // 2147483647.
    return static_cast<std::int32_t>(std::lround(std::clamp(twips, -kMaxTwips, kMaxTwips)));
}

float Control::Left() const {
    return toContainer(m_left, true);
}
float Control::Top() const {
    return toContainer(m_top, false);
}
float Control::Width() const {
    return toContainer(m_width, true);
}
float Control::Height() const {
    return toContainer(m_height, false);
}

void Control::Left(float value) {
    setGeometry(fromContainer(value, true), m_top, m_width, m_height);
}
void Control::Top(float value) {
    setGeometry(m_left, fromContainer(value, false), m_width, m_height);
}

void Control::Width(float value) {
    setGeometry(m_left, m_top, std::max(0, fromContainer(value, true)), m_height);
}

void Control::Height(float value) {
    setGeometry(m_left, m_top, m_width, std::max(0, fromContainer(value, false)));
}

void Control::Move(float left, float top, float width, float height) {
    setGeometry(fromContainer(left, true), fromContainer(top, false), std::max(0, fromContainer(width, true)),
                std::max(0, fromContainer(height, false)));
}

void Control::setGeometry(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    if (left == m_left && top == m_top && width == m_width && height == m_height) return;
    // The old rectangle has to be invalidated before the fields change, because invalidate reads
    // them.
    invalidate();
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    invalidate();
}

void Control::Visible(bool value) {
    if (value == m_visible) return;
    // A hidden control no longer holds the pointer.
    m_visible = value;
    // Not invalidate(): when hiding, m_visible is already false, so shown() would skip repainting
    // the area the control leaves.
    form().invalidate(surfaceRect());
    if (!value) form().controlHidden(this);
    visibilityChanged(value);
}

void Control::Enabled(bool value) {
    if (value == m_enabled) return;
    m_enabled = value;
    invalidate();
    // controlAt skips disabled controls, so a disabled control drops the capture and its pending
    // press the same way a hidden one does.
    if (!value) form().controlHidden(this);
}

void Control::ZOrder(int position) {
    const bool toFront = position == 0;
    // Sent back, a windowed control has the windowed controls it passed, all
    // those below its old place, above it: they do not cover what changed,
    // they are what changed.
    const std::vector<Control*>& windowed = m_container->windowedControls();
    const auto place = std::find(windowed.begin(), windowed.end(), this);
    // Counted before restack moves the control. Going back, it is the number of windowed controls
    // below the old place; going to the front, or for a lightweight control, which is not in the
    // windowed list, it is 0. Example: windowed [A, B, C] with C sent back gives 2.
    const std::size_t passed = toFront || place == windowed.end() ? 0 : place - windowed.begin();
    Region changed = m_container->restack(this, toFront);
    if (changed.empty()) return;
    keepShownPart(changed, passed);
    for (const Rect& r : changed.rects())
        form().invalidate(r);
}

void Control::keepShownPart(Region& part, std::size_t passed) const {
    const Control* node = this;
    for (;;) {
        // The container's windowed controls stacked above the node cover it
        // (buttons and frames fill their whole rectangle), except the ones
        // this control has just passed.
        const std::vector<Control*>& windowed = node->container().windowedControls();
        auto above = windowed.begin();
        if (node->layer() == Layer::Windowed) {
            above = std::find(windowed.begin(), windowed.end(), node);
            // Skips the node itself and the passed controls that now sit right above it. In the
            // example, the list after restack is [C, A, B], so above starts at 0 + 1 + 2, the end,
            // and nothing is subtracted.
            if (above != windowed.end()) above += 1 + passed;
        }
        for (; above != windowed.end(); ++above)
            if ((*above)->Visible()) part.subtract((*above)->surfaceRect());
        // The frames around it keep their order.
        passed = 0;
        // A frame shows its controls inside its own rectangle only; the form
        // clips the damage to its surface itself.
        const auto* frame = dynamic_cast<const Control*>(&node->container());
        // The form is not a Control, so the walk stops at the top-level container.
        if (!frame) return;
        part.intersect(frame->surfaceRect());
        node = frame;
    }
}

Rect Control::localRect() const {
    int l = twipsToPixel(m_left);
    int t = twipsToPixel(m_top);
    // Each edge is converted on its own and the size is taken as the difference, so two controls
    // that share an edge in twips also share it in pixels.
    return {l, t, twipsToPixel(m_left + m_width) - l, twipsToPixel(m_top + m_height) - t};
}

Rect Control::surfaceRect() const {
    return localRect().translated(m_container->surfaceX(), m_container->surfaceY());
}

bool Control::shown() const {
    return m_visible && m_container->containerShown();
}

void Control::invalidate() {
    if (shown()) form().invalidate(surfaceRect());
}

bool Control::hitTest(int, int) {
    return true;
}

void Control::copyFrom(const Control& source) {
    m_enabled = source.m_enabled;
    m_mousePointer = source.m_mousePointer;
    m_tag = source.m_tag;
}

void Control::raiseMouse(const MouseHandler& handler, std::int16_t button, std::int16_t shift, int x, int y) {
    if (!handler) return;
    float fx = convertScale(static_cast<float>(x), vbPixels, form().ScaleMode(), Axis::Horizontal);
    float fy = convertScale(static_cast<float>(y), vbPixels, form().ScaleMode(), Axis::Vertical);
    // The handler may belong to element 0, but the index passed is this control's own.
    handler(m_index, button, shift, fx, fy);
}

void Control::mouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
    raiseMouse(eventSource().onMouseDown, button, shift, x, y);
}

void Control::mouseMove(std::int16_t button, std::int16_t shift, int x, int y) {
    raiseMouse(eventSource().onMouseMove, button, shift, x, y);
}

void Control::mouseUp(std::int16_t button, std::int16_t shift, int x, int y, bool clicked) {
    raiseMouse(eventSource().onMouseUp, button, shift, x, y);
    if (clicked && eventSource().onClick) eventSource().onClick(m_index);
}

void Control::dblClick(std::int16_t, int, int) {
    if (eventSource().onDblClick) eventSource().onDblClick(m_index);
}

} // namespace toolkit
