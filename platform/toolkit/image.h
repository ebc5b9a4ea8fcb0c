#pragma once
// A picture control: shows a picture object at its own size (and takes that
// size) or stretched over the control's own size.

#include "platform/toolkit/control.h"
#include "platform/toolkit/picture_surface.h"

namespace toolkit {

class Image : public Control {
  public:
    Image(Container& container, std::string name, std::int16_t index);

    const PictureRef& Picture() const { return m_surface.picture(); }
    // Assigning the object already shown does nothing. Without Stretch the
    // control takes the picture's pixel size.
    void Picture(const PictureRef& value);
    bool Stretch() const { return m_stretch; }
    void Stretch(bool value);
    // 0 none, 1 fixed single.
    std::int16_t BorderStyle() const { return m_borderStyle; }
    void BorderStyle(std::int16_t value);

    void paint(PaintContext& context, const Rect& rect) override;
    void copyFrom(const Control& source) override;

  private:
    void sizeToPicture();

    PictureSurface m_surface;
    bool m_stretch = false;
    std::int16_t m_borderStyle = 0;
};

} // namespace toolkit
