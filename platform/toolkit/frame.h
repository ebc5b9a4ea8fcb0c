#pragma once
// A frame: a windowed container of other controls, with a back colour and
// no border. Its children are placed relative to its corner and clipped to it.

#include "platform/toolkit/color.h"
#include "platform/toolkit/container.h"
#include "platform/toolkit/control.h"

namespace toolkit {

class Frame : public Control, public Container {
  public:
    Frame(Container& container, std::string name, std::int16_t index);

    OleColor BackColor() const { return m_backColor; }
    void BackColor(OleColor value);

    Layer layer() const override { return Layer::Windowed; }
    void paint(PaintContext& context, const Rect& rect) override;
    void copyFrom(const Control& source) override;

    Form& form() override { return Control::form(); }
    int surfaceX() const override { return surfaceRect().x; }
    int surfaceY() const override { return surfaceRect().y; }
    bool containerShown() const override { return shown(); }

  private:
    OleColor m_backColor = syscolor::ButtonFace;
};

} // namespace toolkit
