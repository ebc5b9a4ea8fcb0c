#pragma once
// A straight line between two end points, of a width and a colour. Lines
// never take the mouse; their rectangle is the box around the pen, kept by
// the end points (a line is placed by its end points only).

#include "platform/toolkit/color.h"
#include "platform/toolkit/control.h"

namespace toolkit {

class Line : public Control {
  public:
    Line(Container& container, std::string name, std::int16_t index);

    // End points in the container's scale mode.
    float X1() const;
    void X1(float value);
    float Y1() const;
    void Y1(float value);
    float X2() const;
    void X2(float value);
    float Y2() const;
    void Y2(float value);
    OleColor BorderColor() const { return m_borderColor; }
    void BorderColor(OleColor value);
    std::int16_t BorderWidth() const { return m_borderWidth; }
    void BorderWidth(std::int16_t value);

    bool takesMouse() const override { return false; }
    void paint(PaintContext& context, const Rect& rect) override;
    void copyFrom(const Control& source) override;

  private:
    void updateBox();

    std::int32_t m_x1 = 0;
    std::int32_t m_y1 = 0;
    std::int32_t m_x2 = 0;
    std::int32_t m_y2 = 0;
    OleColor m_borderColor = 0x000000;
    std::int16_t m_borderWidth = 1;
};

} // namespace toolkit
