#pragma once
// A rectangle: an outline of a given width and colour, a solid fill, or a
// diagonal cross-hatch that leaves the pixels between its lines untouched.
// Shapes never take the mouse.

#include "platform/toolkit/color.h"
#include "platform/toolkit/control.h"

namespace toolkit {

// Fill styles.
constexpr std::int16_t vbFSSolid = 0;
constexpr std::int16_t vbFSTransparent = 1;
constexpr std::int16_t vbDiagonalCross = 7;

class Shape : public Control {
  public:
    Shape(Container& container, std::string name, std::int16_t index);

    OleColor BorderColor() const { return m_borderColor; }
    void BorderColor(OleColor value);
    std::int16_t BorderWidth() const { return m_borderWidth; }
    void BorderWidth(std::int16_t value);
    // 0 no outline, 1 solid outline.
    std::int16_t BorderStyle() const { return m_borderStyle; }
    void BorderStyle(std::int16_t value);
    OleColor FillColor() const { return m_fillColor; }
    void FillColor(OleColor value);
    std::int16_t FillStyle() const { return m_fillStyle; }
    void FillStyle(std::int16_t value);

    bool takesMouse() const override { return false; }
    void paint(PaintContext& context, const Rect& rect) override;
    void copyFrom(const Control& source) override;

  private:
    OleColor m_borderColor = 0x000000;
    std::int16_t m_borderWidth = 1;
    std::int16_t m_borderStyle = 1;
    OleColor m_fillColor = 0x000000;
    std::int16_t m_fillStyle = vbFSTransparent;
};

} // namespace toolkit
