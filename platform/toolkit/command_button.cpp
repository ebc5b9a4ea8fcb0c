/*
 * Draws and drives a push button. Each setter passes its new value through the base class's
 * update, and paint lays down the face, a bevel, an optional picture and a wrapped caption. The
 * mouse handlers track a left-button hold and draw the button sunken while the pointer stays over
 * it. The laid-out caption is kept in m_text between paints.
 */
#include "platform/toolkit/command_button.h"

#include "platform/toolkit/form.h"
#include "platform/toolkit/painter.h"

namespace toolkit {

CommandButton::CommandButton(Container& container, std::string name, std::int16_t index)
    : Control(container, std::move(name), index), m_font(container.form().Font()) {}

void CommandButton::Caption(std::string value) {
    update(m_caption, std::move(value));
}

void CommandButton::BackColor(OleColor value) {
    update(m_backColor, std::move(value));
}

void CommandButton::Picture(const PictureRef& value) {
    // An equal picture returns early, so setting the same one again causes no invalidate.
    if (value == m_surface.picture()) return;
    m_surface.set(value);
    invalidate();
}

void CommandButton::Font(const toolkit::Font& value) {
    update(m_font, std::move(value));
}

void CommandButton::setPressed(bool value) {
    update(m_pressed, std::move(value));
}

void CommandButton::paint(PaintContext& context, const Rect& rect) {
    pixman_image_t* t = context.target;
    fillRect(t, rect, toArgb(m_backColor));
    // Two-pixel bevel: light top-left and dark bottom-right, swapped while
    // pressed.
    std::uint32_t light = toArgb(syscolor::Highlight3D);
    std::uint32_t dark = toArgb(syscolor::DarkShadow3D);
    std::uint32_t shadow = toArgb(syscolor::ButtonShadow);
    // The pressed state draws no light edge: an outer dark ring and an inner shadow ring on every
    // side.
    if (m_pressed) {
        outlineRect(t, rect, 1, dark);
        outlineRect(t, {rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2}, 1, shadow);
    } else {
        fillRect(t, {rect.x, rect.y, rect.w, 1}, light);
        fillRect(t, {rect.x, rect.y, 1, rect.h}, light);
        fillRect(t, {rect.x, rect.bottom() - 1, rect.w, 1}, dark);
        fillRect(t, {rect.right() - 1, rect.y, 1, rect.h}, dark);
        fillRect(t, {rect.x + 1, rect.bottom() - 2, rect.w - 2, 1}, shadow);
        fillRect(t, {rect.right() - 2, rect.y + 1, 1, rect.h - 2}, shadow);
    }
    int shift = m_pressed ? 1 : 0;
    // Content sits two pixels in from each edge and moves one pixel down and right while pressed.
    // For example, a 75 x 25 button at 0,0 gives an inner rectangle of 71 x 21 at 2,2, or at 3,3
    // when pressed.
    Rect inner{rect.x + 2 + shift, rect.y + 2 + shift, rect.w - 4, rect.h - 4};

    int textHeight = 0;
    if (!m_caption.empty()) {
        // The text block is rebuilt only when matches rejects the current font, caption and width.
        if (!m_text || !m_text->matches(m_font, m_caption, inner.w))
            m_text.emplace(m_font, m_caption, inner.w);
        textHeight = m_text->height();
    }
    // The picture sits centred in the space above the caption.
    if (m_surface.image()) {
        int areaH = inner.h - textHeight;
        // For example, inner.h 21, a text height of 13 and an 8-pixel picture give areaH 8 and a
        // vertical offset of 0.
        Rect pic{inner.x + (inner.w - m_surface.width()) / 2, inner.y + (areaH - m_surface.height()) / 2,
                 m_surface.width(), m_surface.height()};
        drawPicture(t, m_surface.image(), pic, false, Enabled() ? 255 : 96);
    }
    if (m_text && textHeight > 0) {
        // With a picture the caption sits at the bottom of inner; otherwise it is centred
        // vertically.
        int top = m_surface.image() ? inner.bottom() - textHeight : inner.y + (inner.h - textHeight) / 2;
        if (Enabled()) {
            m_text->draw(t, inner.x, top, inner.w, TextAlign::Center, toArgb(syscolor::ButtonText));
        } else {
            // The engraved look of disabled text.
            m_text->draw(t, inner.x + 1, top + 1, inner.w, TextAlign::Center, light);
            m_text->draw(t, inner.x, top, inner.w, TextAlign::Center, toArgb(syscolor::GrayText));
        }
    }
}

void CommandButton::copyFrom(const Control& source) {
    Control::copyFrom(source);
    // source must be a CommandButton, since the cast is unchecked. The held and pressed state are
    // not copied.
    const auto& s = static_cast<const CommandButton&>(source);
    m_caption = s.m_caption;
    m_backColor = s.m_backColor;
    m_font = s.m_font;
    m_surface.set(s.m_surface.picture());
}

void CommandButton::mouseDown(std::int16_t button, std::int16_t shift, int x, int y) {
    if (button == vbLeftButton) {
        m_held = true;
        setPressed(true);
    }
    Control::mouseDown(button, shift, x, y);
}

void CommandButton::mouseMove(std::int16_t button, std::int16_t shift, int x, int y) {
    // The hold outlives the pointer leaving: pressed follows whether x, y lie inside the button's
    // rectangle moved to origin 0,0.
    if (m_held) setPressed(localRect().translated(-localRect().x, -localRect().y).contains(x, y));
    Control::mouseMove(button, shift, x, y);
}

void CommandButton::mouseUp(std::int16_t button, std::int16_t shift, int x, int y, bool clicked) {
    if (button == vbLeftButton) {
        // Any left-button release ends the hold and the sunken look before the base class handles
        // the up.
        m_held = false;
        setPressed(false);
    }
    Control::mouseUp(button, shift, x, y, clicked);
}

} // namespace toolkit
