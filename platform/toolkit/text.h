#pragma once
// Text of labels and buttons, rendered with SDL2_ttf.
//
// A TextBlock is a caption laid out in a width (breaks at carriage-return
// line-feed, word wrap) and rendered once as coverage masks; drawing it in a
// colour is a masked fill, so a colour change needs no new rendering. SDL
// stays inside the renderer: a font is an opaque handle here, and the masks
// are pixman images of their own.

#include "platform/common/pixman_ptr.h"
#include "platform/toolkit/font.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace toolkit {

enum class TextAlign { Left = 0, Right = 1, Center = 2 };

// The opened TTF font for a window font (cached for the process), or nullptr.
TTF_Font* openFont(const Font& font);

// Splits a caption into the lines it shows in `maxWidth` pixels: at each
// carriage-return line-feed, and between words where a line would grow past
// the width. A word wider than the width stands alone on its line. A
// negative width wraps nothing.
std::vector<std::string> wrapText(TTF_Font* font, std::string_view caption, int maxWidth);

// Pixel width of a single line of text.
int textWidth(TTF_Font* font, std::string_view text);

class TextBlock {
  public:
    TextBlock(const Font& font, std::string_view caption, int maxWidth);

    bool matches(const Font& font, std::string_view caption, int maxWidth) const {
        return font == m_font && caption == m_caption && maxWidth == m_maxWidth;
    }

    int lineHeight() const { return m_lineHeight; }
    int height() const { return m_lineHeight * static_cast<int>(m_lines.size()); }
    std::size_t lineCount() const { return m_lines.size(); }
    int lineWidth(std::size_t i) const { return m_lines[i].width; }

    // Fills the text in `argb` (premultiplied, opaque) onto `target`, each line
    // placed in the box at (x, y, boxWidth) by `align`. The target's clip holds.
    void draw(pixman_image_t* target, int x, int y, int boxWidth, TextAlign align, std::uint32_t argb) const;

  private:
    struct Line {
        platform::PixmanImagePtr mask; // a8 coverage; null for an empty line
        int width = 0;
        int height = 0;
    };

    Font m_font;
    std::string m_caption;
    int m_maxWidth = 0;
    int m_lineHeight = 0;
    std::vector<Line> m_lines;
};

} // namespace toolkit
