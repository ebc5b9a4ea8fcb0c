/*
 * Fills the frame with its back colour and paints its children clipped to the frame; copied array
 * elements take the back colour too.
 */
#include "platform/toolkit/frame.h"

#include "platform/toolkit/painter.h"

namespace toolkit {

Frame::Frame(Container& container, std::string name, std::int16_t index)
    : Control(container, std::move(name), index) {}

void Frame::BackColor(OleColor value) {
    update(m_backColor, std::move(value));
}

void Frame::paint(PaintContext& context, const Rect& rect) {
    fillRect(context.target, rect, toArgb(m_backColor));
    Region clip(*context.clip);
    clip.intersect(rect);
    setClip(context.target, &clip);
    PaintContext inner{context.target, &clip};
    paintChildren(inner, clip);
    // Restores the caller's clip, so controls painted after the frame are not cut to its
    // rectangle.
    setClip(context.target, context.clip);
}

void Frame::copyFrom(const Control& source) {
    Control::copyFrom(source);
    m_backColor = static_cast<const Frame&>(source).m_backColor;
}

} // namespace toolkit
