/*
 * Implements the label: each setter goes through update, and paint fills the back when opaque,
 * draws the optional frame, then draws the caption inside the frame. The laid-out text is cached
 * and rebuilt only when the font, caption or width limit no longer match.
 */
#include "platform/toolkit/label.h"

#include "platform/toolkit/form.h"
#include "platform/toolkit/painter.h"

namespace toolkit {

Label::Label(Container& container, std::string name, std::int16_t index)
    : Control(container, std::move(name), index), m_font(container.form().Font()) {}

void Label::Caption(std::string value) {
    update(m_caption, std::move(value));
}

void Label::ForeColor(OleColor value) {
    update(m_foreColor, std::move(value));
}

void Label::BackColor(OleColor value) {
    update(m_backColor, std::move(value));
}

void Label::BackStyle(std::int16_t value) {
    update(m_backStyle, std::move(value));
}

void Label::Alignment(std::int16_t value) {
    update(m_alignment, std::move(value));
}

void Label::BorderStyle(std::int16_t value) {
    update(m_borderStyle, std::move(value));
}

void Label::Font(const toolkit::Font& value) {
    update(m_font, std::move(value));
}

int Label::textWidthLimit() const {
    Rect r = localRect();
    // The frame takes a pixel on each side, so a 100-pixel label with a border wraps its text in
    // 98.
    return m_borderStyle ? r.w - 2 : r.w;
}

const TextBlock& Label::textBlock() {
    int limit = textWidthLimit();
    if (!m_text || !m_text->matches(m_font, m_caption, limit)) m_text.emplace(m_font, m_caption, limit);
    return *m_text;
}

void Label::paint(PaintContext& context, const Rect& rect) {
    if (m_backStyle == vbOpaque) fillRect(context.target, rect, toArgb(m_backColor));
    Rect inner = rect;
    if (m_borderStyle) {
        outlineRect(context.target, rect, 1, toArgb(syscolor::WindowFrame));
        inner = {rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2};
    }
    // Returning here, before the clip changes, leaves nothing to restore.
    if (m_caption.empty() || inner.empty()) return;
    // The text never spills out of the label.
    Region clip(*context.clip);
    // Narrows the pass's damage clip to the inside of the frame.
    clip.intersect(inner);
    setClip(context.target, &clip);
    const TextBlock& text = textBlock();
    // Any value but 1 or 2 draws left-aligned.
    TextAlign align = m_alignment == 2   ? TextAlign::Center
                      : m_alignment == 1 ? TextAlign::Right
                                         : TextAlign::Left;
    text.draw(context.target, inner.x, inner.y, inner.w, align, toArgb(m_foreColor));
    // Puts the pass's own clip back, so the next control is not held to this label.
    setClip(context.target, context.clip);
}

void Label::copyFrom(const Control& source) {
    Control::copyFrom(source);
    const auto& s = static_cast<const Label&>(source);
    m_caption = s.m_caption;
    m_foreColor = s.m_foreColor;
    m_backColor = s.m_backColor;
    m_backStyle = s.m_backStyle;
    m_alignment = s.m_alignment;
    m_borderStyle = s.m_borderStyle;
    m_font = s.m_font;
}

} // namespace toolkit
