/*
 * Paints a Sign as a tile in the given box. The sign's kind picks a gradient and an ink, the tile
 * is filled and framed, and then the mark is drawn as text. Block and Shield marks sit beside a
 * pictogram, and Cycle draws an arrow instead of its mark. MindPower takes its own path, which
 * splits the tile into a golden top and a black bottom with half of the mark in each. All sizes
 * scale with the box width.
 */
#include "tools/artwork/sign_tile.h"

#include "tools/artwork/icons.h"
#include "tools/artwork/palette.h"

#include <algorithm>

namespace artwork {
namespace {

struct TileLook {
    Rgba top;
    Rgba bottom;
    Rgba ink;
};

// Rest and Nothing share the dim grey look, while Mind and Power reuse the palette's counter
// colours. The return after the switch only serves values outside the enumerators.
TileLook lookOf(SignKind kind) {
    switch (kind) {
    case SignKind::Rest:
    case SignKind::Nothing:
        return {{60, 70, 86}, {38, 46, 58}, {150, 164, 184}};
    case SignKind::Damage:
        return {{226, 64, 64}, {140, 24, 30}, {255, 255, 255}};
    case SignKind::Mind:
        return {palette::kMind, palette::kMindDark, {0, 0, 0}};
    case SignKind::Power:
    case SignKind::MindPower:
        return {palette::kPower, palette::kPowerDark, {255, 255, 255}};
    case SignKind::Block:
        return {{72, 122, 214}, {32, 62, 140}, {255, 255, 255}};
    case SignKind::Shield:
        return {{0, 170, 176}, {0, 98, 108}, {255, 255, 255}};
    case SignKind::Repair:
        return {{56, 178, 92}, {22, 108, 52}, {255, 255, 255}};
    case SignKind::Cycle:
        return {{150, 92, 214}, {84, 44, 146}, {255, 255, 255}};
    case SignKind::Modules:
        return {{240, 140, 40}, {166, 78, 10}, {255, 255, 255}};
    case SignKind::Unknown:
        return {{110, 110, 120}, {70, 70, 80}, {255, 255, 255}};
    }
    return {{60, 70, 86}, {38, 46, 58}, {255, 255, 255}};
}

TextStyle markStyle(const TileLook& look, double size) {
    TextStyle style;
    style.face = "Inter Extra Bold";
    // For a 40-pixel tile the mark starts at 22 px and minPx is 12; minPx never drops below 7.
    style.px = static_cast<int>(size * 0.55);
    style.minPx = std::max(7, static_cast<int>(size * 0.3));
    style.color = look.ink;
    // A dark mark on a light tile needs no shadow; a light one gets a dark one.
    style.shadow = look.ink.r > 128;
    return style;
}

void fillTile(Canvas& canvas, const Box& b, const TileLook& look) {
    // The corner radius is 14% of the width and the frame w/40 but at least 1 px: a 40-pixel tile
    // gets radius 5.6 and a 1-pixel frame.
    const double r = b.w * 0.14;
    canvas.fill(Shape::roundRect(b.x, b.y, b.w, b.h, r),
                Paint::vertical(b.y, b.y + b.h, look.top, look.bottom));
    canvas.fill(Shape::roundRectFrame(b.x, b.y, b.w, b.h, r, std::max(1.0, b.w / 40)),
                Rgba{255, 255, 255, 60});
}

// Mind and Power together: the upper half golden like the Mind counter, the
// lower half black like the Power counter, each with its own mark.
void drawSplitTile(Canvas& canvas, const Sign& sign, const Box& b) {
    // The mark splits at its first space: "Р+1 С+1" gives "Р+1" above and "С+1" below. A mark with
    // no space goes wholly into the upper half, and the lower half stays empty.
    const std::size_t blank = sign.mark.find(' ');
    const std::string upper = sign.mark.substr(0, blank);
    const std::string lower = blank == std::string::npos ? "" : sign.mark.substr(blank + 1);
    const double r = b.w * 0.14;
    canvas.fill(Shape::roundRect(b.x, b.y, b.w, b.h, r),
                Paint::vertical(b.y, b.y + b.h, palette::kPower, palette::kPowerDark));
    // The golden part reaches r below the middle, so its rounded bottom corners fall in the lower
    // half. The black rectangle drawn next, half a pixel taller than r, covers them and leaves a
    // straight split with rounded top corners only. That rectangle uses the base's gradient span
    // so the two blacks match.
    canvas.fill(Shape::roundRect(b.x, b.y, b.w, b.h / 2 + r, r),
                Paint::vertical(b.y, b.y + b.h / 2, palette::kMind, palette::kMindDark));
    canvas.fill(Shape::rect(b.x, b.y + b.h / 2, b.w, r + 0.5),
                Paint::vertical(b.y, b.y + b.h, palette::kPower, palette::kPowerDark));
    canvas.fill(Shape::roundRectFrame(b.x, b.y, b.w, b.h, r, std::max(1.0, b.w / 40)),
                Rgba{255, 255, 255, 60});
    // Text is sized from 78% of the width, smaller than in a full tile since each half is half as
    // tall. Only the ink of the passed look is read, so the black text gets no shadow and the
    // white text gets one.
    TextStyle style = markStyle({{}, {}, {0, 0, 0}}, b.w * 0.78);
    const double inset = b.w * 0.06;
    drawText(canvas, upper, {b.x + inset, b.y, b.w - 2 * inset, b.h / 2}, style);
    style = markStyle({{}, {}, {255, 255, 255}}, b.w * 0.78);
    drawText(canvas, lower, {b.x + inset, b.y + b.h / 2, b.w - 2 * inset, b.h / 2}, style);
}

} // namespace

void drawSignTile(Canvas& canvas, const Sign& sign, const Box& box) {
    if (sign.kind == SignKind::MindPower) {
        drawSplitTile(canvas, sign, box);
        return;
    }
    const TileLook look = lookOf(sign.kind);
    fillTile(canvas, box, look);
    const double inset = box.w * 0.08;
    Box markBox{box.x + inset, box.y, box.w - 2 * inset, box.h};
    // The icon square is half the width, 6% in from the left and centred vertically. The mark then
    // moves to the strip from 52% to 96% of the width.
    if (sign.kind == SignKind::Block || sign.kind == SignKind::Shield) {
        // The pictogram takes the left half, the count the right half.
        const double icon = box.w * 0.5;
        const double ix = box.x + box.w * 0.06;
        const double iy = box.y + (box.h - icon) / 2;
        if (sign.kind == SignKind::Block) {
            drawLock(canvas, ix, iy, icon, Paint::solid(look.ink));
        } else {
            canvas.fill(
                Shape::polygon(shieldOutline(ix + icon * 0.1, iy + icon * 0.05, icon * 0.8, icon * 0.92)),
                look.ink);
        }
        markBox = {box.x + box.w * 0.52, box.y, box.w * 0.44, box.h};
    }
    if (sign.kind == SignKind::Cycle) {
        // The arrow glyph of the fonts is too thin at this size: draw it.
        canvas.fill(circularArrow(box.x + box.w / 2, box.y + box.h / 2, box.w * 0.32, box.w * 0.11),
                    look.ink);
        // Cycle tiles show only the drawn arrow; their mark string is never drawn.
        return;
    }
    drawText(canvas, sign.mark, markBox, markStyle(look, box.w));
}

} // namespace artwork
