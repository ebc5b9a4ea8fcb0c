#include "platform/toolkit/frame.h"

#include "platform/toolkit/painter.h"

namespace toolkit {

Frame::Frame(Container& container, std::string name, std::int16_t index)
    : Control(container, std::move(name), index)
{
}

void Frame::BackColor(OleColor value) { update(m_backColor, std::move(value)); }

void Frame::paint(PaintContext& context, const Rect& rect)
{
    fillRect(context.target, rect, toArgb(m_backColor));
    Region clip(*context.clip);
    clip.intersect(rect);
    pixman_image_set_clip_region32(context.target, clip.raw());
    PaintContext inner{context.target, &clip};
    paintChildren(inner, clip);
    pixman_image_set_clip_region32(context.target, const_cast<Region*>(context.clip)->raw());
}

void Frame::copyFrom(const Control& source)
{
    Control::copyFrom(source);
    m_backColor = static_cast<const Frame&>(source).m_backColor;
}

} // namespace toolkit
