#pragma once
// Text on the pictures, in the window's own fonts (found through the
// toolkit's fontconfig matching and rendered by its text blocks).

#include "tools/artwork/canvas.h"

#include <string_view>

namespace artwork {

struct Box {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

enum class Align { Left, Centre, Right };

struct TextStyle {
    const char* face = "Inter SemiBold"; // a font name of the window
    int px = 16;                         // em height in pixels
    bool bold = false;
    Rgba color{255, 255, 255};
    int minPx = 0;      // the text shrinks down to this size to fit its box; 0: never shrinks
    int maxLines = 1;   // lines the text may wrap to
    bool shadow = true; // a dark copy one pixel down and right, for contrast
    Rgba shadowColor{0, 0, 0};
};

// Draws `text` in the box: wrapped at blanks into at most `maxLines` lines,
// shrunk until it fits the box, and centred vertically. Returns the size used.
int drawText(Canvas& canvas, std::string_view text, const Box& box, const TextStyle& style,
             Align align = Align::Centre);

} // namespace artwork
