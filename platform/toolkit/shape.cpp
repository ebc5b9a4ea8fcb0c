#include "platform/toolkit/shape.h"

#include "platform/toolkit/painter.h"

namespace toolkit {

Shape::Shape(Container& container, std::string name, std::int16_t index)
    : Control(container, std::move(name), index)
{
}

#define TOOLKIT_SETTER(Class, Name, Type, member)                                                          \
    void Class::Name(Type value)                                                                           \
    {                                                                                                      \
        if (value == member)                                                                               \
            return;                                                                                        \
        member = value;                                                                                    \
        invalidate();                                                                                      \
    }

TOOLKIT_SETTER(Shape, BorderColor, OleColor, m_borderColor)
TOOLKIT_SETTER(Shape, BorderWidth, std::int16_t, m_borderWidth)
TOOLKIT_SETTER(Shape, BorderStyle, std::int16_t, m_borderStyle)
TOOLKIT_SETTER(Shape, FillColor, OleColor, m_fillColor)
TOOLKIT_SETTER(Shape, FillStyle, std::int16_t, m_fillStyle)

#undef TOOLKIT_SETTER

void Shape::paint(PaintContext& context, const Rect& rect)
{
    if (m_fillStyle == vbFSSolid)
        fillRect(context.target, rect, toArgb(m_fillColor));
    else if (m_fillStyle == vbDiagonalCross)
        hatchDiagonalCross(context.target, rect, toArgb(m_fillColor));
    if (m_borderStyle != 0)
        outlineRect(context.target, rect, m_borderWidth, toArgb(m_borderColor));
}

void Shape::copyFrom(const Control& source)
{
    Control::copyFrom(source);
    const auto& s = static_cast<const Shape&>(source);
    m_borderColor = s.m_borderColor;
    m_borderWidth = s.m_borderWidth;
    m_borderStyle = s.m_borderStyle;
    m_fillColor = s.m_fillColor;
    m_fillStyle = s.m_fillStyle;
}

} // namespace toolkit
