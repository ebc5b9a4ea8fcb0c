/*
 * Lays out and renders label and button text through SDL2_ttf. openFont resolves a window font to
 * a cached TTF font, wrapText breaks a caption into lines using textWidth, and TextBlock turns
 * each line into an a8 coverage mask once. draw then fills a solid colour through those masks, one
 * line height apart. SDL is initialised lazily by the first font request.
 */
#include "platform/toolkit/text.h"

#include "platform/common/sdl_ptr.h"
#include "platform/toolkit/font_resolver_p.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <map>
#include <tuple>

namespace toolkit {
namespace {

bool ttfReady() {
    // TTF_Init runs once per process; a failure is remembered, and every later font request
    // returns nullptr.
    static bool ready = TTF_Init() == 0;
    return ready;
}

// The coverage of a rendered line (white text whose alpha is the coverage),
// copied into a mask of its own so that the surface can go at once.
platform::PixmanImagePtr coverageOf(SDL_Surface* rendered) {
    // Only ARGB8888 surfaces are read; anything else, or no surface, yields no mask and the line
    // draws nothing.
    if (!rendered || rendered->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    platform::PixmanImagePtr view(pixman_image_create_bits(PIXMAN_a8r8g8b8, rendered->w, rendered->h,
                                                           static_cast<std::uint32_t*>(rendered->pixels),
                                                           rendered->pitch));
    platform::PixmanImagePtr mask(pixman_image_create_bits(PIXMAN_a8, rendered->w, rendered->h, nullptr, 0));
    if (!view || !mask) return nullptr;
    // A SRC copy into an a8 image keeps only the alpha channel, which holds the coverage.
    pixman_image_composite32(PIXMAN_OP_SRC, view.get(), nullptr, mask.get(), 0, 0, 0, 0, 0, 0, rendered->w,
                             rendered->h);
    return mask;
}

} // namespace

// At 96 dpi: 9 points give 12 pixels, and 10 points give 13.33, which rounds to 13.
int fontPixelSize(float points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

TTF_Font* openFont(const Font& font) {
    if (!ttfReady()) return nullptr;
    const detail::ResolvedFont& file = detail::resolveFont(font.Name, font.Bold);
    if (file.file.empty()) return nullptr;
    int px = std::max(1, fontPixelSize(font.Size));
    // Fonts are keyed by file and pixel size, so two window fonts that resolve to the same file
    // and size share one TTF_Font. A failed open is stored as well, and later requests return its
    // null handle without trying again.
    static std::map<std::pair<std::string, int>, platform::TtfFontPtr> cache;
    auto key = std::make_pair(file.file, px);
    auto it = cache.find(key);
    if (it == cache.end()) {
        // At 72 dpi SDL2_ttf's point size is the em height in pixels.
        platform::TtfFontPtr opened(TTF_OpenFont(file.file.c_str(), px));
        it = cache.emplace(key, std::move(opened)).first;
    }
    return it->second.get();
}

int textWidth(TTF_Font* font, std::string_view text) {
    // An empty string or no font measures 0.
    if (!font || text.empty()) return 0;
    std::string s(text);
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

std::vector<std::string> wrapText(TTF_Font* font, std::string_view caption, int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        // Each carriage-return line-feed starts a paragraph; text after the last break, or the
        // whole caption when there is none, forms the final paragraph.
        std::size_t br = caption.find("\r\n", start);
        std::string_view paragraph =
            caption.substr(start, br == std::string_view::npos ? caption.npos : br - start);
        // Greedy word wrap: take words while the line still fits.
        std::string line;
        std::size_t pos = 0;
        bool any = false;
        // Runs once even for an empty paragraph, so an empty caption or a blank paragraph still
        // yields one empty line. Adjacent spaces give empty words, which add a space each.
        while (pos <= paragraph.size()) {
            std::size_t sp = paragraph.find(' ', pos);
            std::string_view word = paragraph.substr(pos, sp == paragraph.npos ? paragraph.npos : sp - pos);
            std::string candidate = any ? line + " " + std::string(word) : std::string(word);
            // Example: with "ab cd" where only "ab" fits, "ab" starts the line, "ab cd" is too
            // wide, so "ab" is pushed and "cd" starts the next line. The first word never breaks,
            // so a word wider than maxWidth stays whole.
            if (any && maxWidth >= 0 && textWidth(font, candidate) > maxWidth) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = std::move(candidate);
            }
            any = true;
            if (sp == paragraph.npos) break;
            pos = sp + 1;
        }
        lines.push_back(line);
        if (br == std::string_view::npos) break;
        start = br + 2;
    }
    return lines;
}

TextBlock::TextBlock(const Font& font, std::string_view caption, int maxWidth)
    : m_font(font), m_caption(caption), m_maxWidth(maxWidth) {
    TTF_Font* ttf = openFont(font);
    if (!ttf) return;
    m_lineHeight = TTF_FontHeight(ttf);
    for (std::string& text : wrapText(ttf, caption, maxWidth)) {
        Line line;
        // An empty line keeps a null mask and width 0 but still takes one line height.
        if (!text.empty()) {
            platform::SdlSurfacePtr rendered(
                TTF_RenderUTF8_Blended(ttf, text.c_str(), SDL_Color{255, 255, 255, 255}));
            line.mask = coverageOf(rendered.get());
            if (line.mask) {
                line.width = rendered->w;
                line.height = rendered->h;
            }
        }
        m_lines.push_back(std::move(line));
    }
}

void TextBlock::draw(pixman_image_t* target, int x, int y, int boxWidth, TextAlign align,
                     std::uint32_t argb) const {
    // Each 8-bit channel is widened to 16 bits by multiplying by 0x101, so 0xFF gives 0xFFFF and
    // 0x80 gives 0x8080. Alpha is always opaque.
    pixman_color_t c{static_cast<std::uint16_t>(((argb >> 16) & 0xFF) * 0x101),
                     static_cast<std::uint16_t>(((argb >> 8) & 0xFF) * 0x101),
                     static_cast<std::uint16_t>((argb & 0xFF) * 0x101), 0xFFFF};
    platform::PixmanImagePtr solid(pixman_image_create_solid_fill(&c));
    int top = y;
    for (const Line& line : m_lines) {
        if (line.mask) {
            int left = x;
            // Integer halving truncates, and a line wider than the box gets a negative offset, so
            // it starts left of x.
            if (align == TextAlign::Center)
                left = x + (boxWidth - line.width) / 2;
            else if (align == TextAlign::Right)
                left = x + boxWidth - line.width;
            pixman_image_composite32(PIXMAN_OP_OVER, solid.get(), line.mask.get(), target, 0, 0, 0, 0, left,
                                     top, line.width, line.height);
        }
        top += m_lineHeight;
    }
}

} // namespace toolkit
