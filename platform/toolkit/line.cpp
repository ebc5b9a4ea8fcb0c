/*
 * Implements the line control: end points are kept in twips and converted to and from the
 * container's scale mode on each access, and every change to an end point or the width recomputes
 * the control's rectangle around them. paint draws from the container's surface origin, not the
 * control's.
 */
#include "platform/toolkit/line.h"

#include "platform/toolkit/container.h"
#include "platform/toolkit/painter.h"
#include "platform/toolkit/units.h"

#include <algorithm>

namespace toolkit {

Line::Line(Container& container, std::string name, std::int16_t index)
    : Control(container, std::move(name), index) {
    updateBox();
}

float Line::X1() const {
    return toContainer(m_x1, true);
}
float Line::Y1() const {
    return toContainer(m_y1, false);
}
float Line::X2() const {
    return toContainer(m_x2, true);
}
float Line::Y2() const {
    return toContainer(m_y2, false);
}

void Line::X1(float value) {
    m_x1 = fromContainer(value, true);
    updateBox();
}

void Line::Y1(float value) {
    m_y1 = fromContainer(value, false);
    updateBox();
}

void Line::X2(float value) {
    m_x2 = fromContainer(value, true);
    updateBox();
}

void Line::Y2(float value) {
    m_y2 = fromContainer(value, false);
    updateBox();
}

void Line::BorderColor(OleColor value) {
    update(m_borderColor, std::move(value));
}

void Line::BorderWidth(std::int16_t value) {
    if (value == m_borderWidth) return;
    m_borderWidth = value;
    updateBox();
    invalidate();
}

void Line::updateBox() {
    // The box holds the whole pen, whatever the direction of the line.
    std::int32_t pen = (std::max<std::int32_t>(m_borderWidth, 1) + 1) * kTwipsPerPixel;
    std::int32_t l = std::min(m_x1, m_x2) - pen;
    std::int32_t t = std::min(m_y1, m_y2) - pen;
    std::int32_t r = std::max(m_x1, m_x2) + pen;
    std::int32_t b = std::max(m_y1, m_y2) + pen;
    setGeometry(l, t, r - l, b - t);
}

void Line::paint(PaintContext& context, const Rect&) {
    // The rect argument is unused; the clip set on the target limits what is drawn.
    int ox = container().surfaceX();
    int oy = container().surfaceY();
    drawLine(context.target, ox + twipsToPixel(m_x1), oy + twipsToPixel(m_y1), ox + twipsToPixel(m_x2),
             oy + twipsToPixel(m_y2), m_borderWidth, toArgb(m_borderColor));
}

void Line::copyFrom(const Control& source) {
    Control::copyFrom(source);
    const auto& s = static_cast<const Line&>(source);
    m_x1 = s.m_x1;
    m_y1 = s.m_y1;
    m_x2 = s.m_x2;
    m_y2 = s.m_y2;
    m_borderColor = s.m_borderColor;
    m_borderWidth = s.m_borderWidth;
    // The box is rebuilt from the copied values.
    updateBox();
}

} // namespace toolkit
