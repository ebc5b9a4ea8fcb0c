#pragma once
// A label: a caption broken at carriage-return line-feeds and wrapped in its
// width, in a text colour over a transparent or opaque back.

#include "platform/toolkit/color.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/font.h"
#include "platform/toolkit/text.h"

#include <memory>
#include <optional>

namespace toolkit {

constexpr std::int16_t vbTransparent = 0;
constexpr std::int16_t vbOpaque = 1;

class Label : public Control {
  public:
    Label(Container& container, std::string name, std::int16_t index);

    const std::string& Caption() const { return m_caption; }
    void Caption(std::string value);
    OleColor ForeColor() const { return m_foreColor; }
    void ForeColor(OleColor value);
    OleColor BackColor() const { return m_backColor; }
    void BackColor(OleColor value);
    std::int16_t BackStyle() const { return m_backStyle; }
    void BackStyle(std::int16_t value);
    // 0 left, 1 right, 2 centre.
    std::int16_t Alignment() const { return m_alignment; }
    void Alignment(std::int16_t value);
    // 0 none, 1 fixed single.
    std::int16_t BorderStyle() const { return m_borderStyle; }
    void BorderStyle(std::int16_t value);
    const toolkit::Font& Font() const { return m_font; }
    void Font(const toolkit::Font& value);

    void paint(PaintContext& context, const Rect& rect) override;
    void copyFrom(const Control& source) override;

    // The laid-out text (for tests): lines as drawn in the current width.
    const TextBlock& textBlock();

  private:
    int textWidthLimit() const;

    std::string m_caption;
    OleColor m_foreColor = 0x000000;
    OleColor m_backColor = syscolor::ButtonFace;
    std::int16_t m_backStyle = vbOpaque;
    std::int16_t m_alignment = 0;
    std::int16_t m_borderStyle = 0;
    toolkit::Font m_font;
    std::optional<TextBlock> m_text; // rendered text, until caption, font or width change
};

} // namespace toolkit
