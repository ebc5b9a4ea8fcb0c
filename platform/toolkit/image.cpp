/*
 * Implements the picture control: a new picture, or turning Stretch off, repaints it and, unless
 * stretched, resizes the control to the picture plus its border while keeping its position; paint
 * draws the optional frame and composites the picture inside it.
 */
#include "platform/toolkit/image.h"

#include "platform/toolkit/color.h"
#include "platform/toolkit/painter.h"
#include "platform/toolkit/units.h"

namespace toolkit {

Image::Image(Container& container, std::string name, std::int16_t index)
    : Control(container, std::move(name), index) {}

void Image::Picture(const PictureRef& value) {
    if (value == m_surface.picture()) return;
    m_surface.set(value);
    invalidate();
    if (!m_stretch) sizeToPicture();
}

void Image::Stretch(bool value) {
    if (value == m_stretch) return;
    m_stretch = value;
    invalidate();
    if (!m_stretch) sizeToPicture();
}

void Image::BorderStyle(std::int16_t value) {
    update(m_borderStyle, std::move(value));
}

void Image::sizeToPicture() {
    if (!m_surface.picture()) return;
    // A fixed single border takes one pixel on each side, so a 32 x 20 picture gives a control of
    // 34 x 22 pixels, converted to twips.
    int border = m_borderStyle ? 2 : 0;
    setGeometry(leftTwips(), topTwips(), (m_surface.width() + border) * kTwipsPerPixel,
                (m_surface.height() + border) * kTwipsPerPixel);
}

void Image::paint(PaintContext& context, const Rect& rect) {
    Rect inner = rect;
    if (m_borderStyle) {
        outlineRect(context.target, rect, 1, toArgb(syscolor::WindowFrame));
        inner = {rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2};
    }
    drawPicture(context.target, m_surface.image(), inner, m_stretch);
}

void Image::copyFrom(const Control& source) {
    Control::copyFrom(source);
    // source must be an Image; the cast is not checked.
    const auto& s = static_cast<const Image&>(source);
    m_stretch = s.m_stretch;
    m_borderStyle = s.m_borderStyle;
    m_surface.set(s.m_surface.picture());
}

} // namespace toolkit
