#pragma once
// A command button with a coloured face, an optional picture and a caption,
// raised when up and sunken while pressed; a disabled button shows its
// caption greyed and its picture faded. Buttons lie above the lightweight
// controls.

#include "platform/toolkit/color.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/font.h"
#include "platform/toolkit/picture_surface.h"
#include "platform/toolkit/text.h"

#include <optional>

namespace toolkit {

class CommandButton : public Control {
  public:
    CommandButton(Container& container, std::string name, std::int16_t index);

    const std::string& Caption() const { return m_caption; }
    void Caption(std::string value);
    OleColor BackColor() const { return m_backColor; }
    void BackColor(OleColor value);
    const PictureRef& Picture() const { return m_surface.picture(); }
    void Picture(const PictureRef& value);
    const toolkit::Font& Font() const { return m_font; }
    void Font(const toolkit::Font& value);

    Layer layer() const override { return Layer::Windowed; }
    void paint(PaintContext& context, const Rect& rect) override;
    void copyFrom(const Control& source) override;

    void mouseDown(std::int16_t button, std::int16_t shift, int x, int y) override;
    void mouseMove(std::int16_t button, std::int16_t shift, int x, int y) override;
    void mouseUp(std::int16_t button, std::int16_t shift, int x, int y, bool clicked) override;
    bool takesDoubleClicks() const override { return false; }

    bool pressed() const { return m_pressed; }

  private:
    void setPressed(bool value);

    std::string m_caption;
    OleColor m_backColor = syscolor::ButtonFace;
    PictureSurface m_surface;
    toolkit::Font m_font;
    std::optional<TextBlock> m_text;
    bool m_held = false;    // the left button went down on the button
    bool m_pressed = false; // drawn sunken: held and the pointer over it
};

} // namespace toolkit
