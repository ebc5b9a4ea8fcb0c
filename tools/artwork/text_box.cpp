/*
 * Draws text inside a box, choosing the largest pixel size from the style's size down to its
 * minimum at which the wrapped text fits. It then centres the text block vertically and draws an
 * optional shadow one pixel down and right before the text itself.
 */
#include "tools/artwork/text_box.h"

#include "platform/toolkit/text.h"

#include <cmath>

namespace artwork {
namespace {

// Pixels become points by the factor 0.75, so a 16 px style asks for a 12 pt font.
toolkit::Font fontOf(const TextStyle& style, int px) {
    // The toolkit sizes fonts in points at 96 dpi.
    return toolkit::Font{style.face, static_cast<float>(px) * 0.75f, style.bold};
}

bool fits(const toolkit::Font& font, std::string_view text, const Box& box, int maxLines) {
    TTF_Font* ttf = toolkit::openFont(font);
    // A font that cannot be opened counts as fitting, so drawText stops shrinking and keeps the
    // size it has reached.
    if (!ttf) return true;
    std::vector<std::string> lines = toolkit::wrapText(ttf, text, static_cast<int>(box.w));
    if (static_cast<int>(lines.size()) > maxLines) return false;
    for (const std::string& line : lines)
        if (toolkit::textWidth(ttf, line) > box.w) return false;
    toolkit::TextBlock block(font, text, static_cast<int>(box.w));
    // The block may overhang the box by a quarter line: with a 20 px line height, 5 px past box.h
    // still fits.
    return block.height() <= box.h + block.lineHeight() * 0.25;
}

toolkit::TextAlign toolkitAlign(Align align) {
    switch (align) {
    case Align::Left:
        return toolkit::TextAlign::Left;
    case Align::Right:
        return toolkit::TextAlign::Right;
    case Align::Centre:
        break;
    }
    return toolkit::TextAlign::Center;
}

// The top byte is forced to 0xFF and the alpha of `c` is dropped, so shadows and text are always
// drawn opaque.
std::uint32_t opaque(Rgba c) {
    return 0xFF000000u | static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b;
}

} // namespace

int drawText(Canvas& canvas, std::string_view text, const Box& box, const TextStyle& style, Align align) {
    int px = style.px;
    // With minPx 0, or minPx at or above px, smallest equals px and the loop below never runs.
    int smallest = style.minPx > 0 ? std::min(style.minPx, style.px) : style.px;
    while (px > smallest && !fits(fontOf(style, px), text, box, style.maxLines))
        --px;
    toolkit::Font font = fontOf(style, px);
    toolkit::TextBlock block(font, text, static_cast<int>(box.w));
    int x = static_cast<int>(std::lround(box.x));
    // With box.h 40 and a block height of 24, y is box.y + 8; a block taller than the box starts
    // above box.y.
    int y = static_cast<int>(std::lround(box.y + (box.h - block.height()) / 2));
    int w = static_cast<int>(std::lround(box.w));
    if (style.shadow)
        block.draw(canvas.image(), x + 1, y + 1, w, toolkitAlign(align), opaque(style.shadowColor));
    block.draw(canvas.image(), x, y, w, toolkitAlign(align), opaque(style.color));
    return px;
}

} // namespace artwork
