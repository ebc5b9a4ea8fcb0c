/*
 * Paints a rectangle control: the fill first, then the outline on top of it.
 */
#include "platform/toolkit/shape.h"

#include "platform/toolkit/painter.h"

namespace toolkit {

Shape::Shape(Container& container, std::string name, std::int16_t index)
    : Control(container, std::move(name), index) {}

void Shape::BorderColor(OleColor value) {
    update(m_borderColor, value);
}
void Shape::BorderWidth(std::int16_t value) {
    update(m_borderWidth, value);
}
void Shape::BorderStyle(std::int16_t value) {
    update(m_borderStyle, value);
}
void Shape::FillColor(OleColor value) {
    update(m_fillColor, value);
}
void Shape::FillStyle(std::int16_t value) {
    update(m_fillStyle, value);
}

void Shape::paint(PaintContext& context, const Rect& rect) {
    // Fill styles other than solid and diagonal cross, vbFSTransparent among them, draw no fill.
    if (m_fillStyle == vbFSSolid)
        fillRect(context.target, rect, toArgb(m_fillColor));
    else if (m_fillStyle == vbDiagonalCross)
        hatchDiagonalCross(context.target, rect, toArgb(m_fillColor));
    // Any nonzero border style draws the outline.
    if (m_borderStyle != 0) outlineRect(context.target, rect, m_borderWidth, toArgb(m_borderColor));
}

void Shape::copyFrom(const Control& source) {
    Control::copyFrom(source);
    // The source must be a Shape; the cast is not checked.
    const auto& s = static_cast<const Shape&>(source);
    m_borderColor = s.m_borderColor;
    m_borderWidth = s.m_borderWidth;
    m_borderStyle = s.m_borderStyle;
    m_fillColor = s.m_fillColor;
    m_fillStyle = s.m_fillStyle;
}

} // namespace toolkit
