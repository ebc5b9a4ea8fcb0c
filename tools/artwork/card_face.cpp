/*
 * Draws card pictures in layers onto a canvas. The face starts with a metal body, then adds a name
 * band with the maximum life in a heart, the dice pattern's slots and its words, the destruction
 * effect, the cycle's cells joined by chevrons, and a legend of the cycle's distinct steps. The
 * back reuses the same body and places an emblem and a title on it. Every layer is composited over
 * what was drawn before, so the calling order sets what ends up on top, and the body must come
 * first.
 */
#include "tools/artwork/card_face.h"

#include "game/utf8.h"
#include "tools/artwork/card_text.h"
#include "tools/artwork/icons.h"
#include "tools/artwork/palette.h"
#include "tools/artwork/sign_tile.h"
#include "tools/artwork/text_box.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace artwork {
namespace {

constexpr double kInset = 6;        // the frame's width and the margin inside it
constexpr double kPanelRight = 244; // right edge of the text panels
constexpr double kCellFrame = 4;    // the steel frame around each cycle cell

// Paints the full card area with rounded corners, which later layers either cover or, for the
// brushing, are clipped to.
void drawBody(Canvas& c) {
    const double w = kCardWidth;
    const double h = kCardHeight;
    c.fill(Shape::roundRect(0, 0, w, h, 12), Paint::vertical(0, h, palette::kBodyTop, palette::kBodyBottom));
    // A faint glow from the upper left, as if lit from there.
    c.fill(Shape::roundRect(0, 0, w, h, 12),
           Paint::radial({40, 30}, 300, {{0, Rgba{120, 160, 210, 40}}, {1, Rgba{120, 160, 210, 0}}}));
    // Fine diagonal brushing across the metal.
    Shape lines;
    // The strokes start at x = -h and run at 45 degrees from (x, h) up to (x + h, 0), so the sweep
    // also reaches the card's left corners; they are spaced 9 pixels apart.
    for (double x = -h; x < w; x += 9)
        lines.add(Shape::line({x, h}, {x + h, 0}, 1));
    // The strokes go on a separate canvas, and OnlyOverPaint then drops the parts outside the
    // body's rounded corners.
    Canvas texture(kCardWidth, kCardHeight);
    texture.fill(lines, Rgba{255, 255, 255, 6});
    c.draw(texture, 0, 0, Canvas::Blend::OnlyOverPaint);
    c.fill(Shape::roundRectFrame(0, 0, w, h, 12, 3),
           Paint::vertical(0, h, palette::kSteelLight, palette::kSteelDark));
    // A dark line and then a faint light line just inside the steel frame give it an inner edge.
    c.fill(Shape::roundRectFrame(3, 3, w - 6, h - 6, 9, 1), Rgba{0, 0, 0, 120});
    c.fill(Shape::roundRectFrame(4, 4, w - 8, h - 8, 8, 1), Rgba{255, 255, 255, 28});
}

// The name, and at the band's right end a heart with the maximum life.
void drawNameBand(Canvas& c, const game::CardRec& card, bool isCore) {
    // The band spans the card inside the insets and is 38 pixels high.
    const Box band{kInset, kInset, kCardWidth - 2 * kInset, 38};
    const Rgba top = isCore ? palette::kCoreTop : palette::kPlateTop;
    const Rgba bottom = isCore ? palette::kCoreBottom : palette::kPlateBottom;
    c.fill(Shape::roundRect(band.x, band.y, band.w, band.h, 7),
           Paint::vertical(band.y, band.y + band.h, top, bottom));
    c.fill(Shape::roundRectFrame(band.x, band.y, band.w, band.h, 7, 1), Rgba{255, 255, 255, 50});
    // The underline stops 56 pixels short of the band's end, leaving room for the heart, which
    // takes the last 42 pixels.
    if (!isCore)
        c.fill(Shape::rect(band.x + 10, band.y + band.h - 2, band.w - 56, 1.5),
               palette::kAccent.withAlpha(150));

    // The heart box is 40 wide and starts 42 from the band's right edge, which leaves a 2-pixel
    // margin.
    const Box lifeBox{band.x + band.w - 42, band.y + 2, 40, 35};
    // A white heart 3 pixels larger is drawn first, so the coloured heart over it keeps a
    // 1.5-pixel outline.
    c.fill(heart(lifeBox.x - 1.5, lifeBox.y - 1.5, lifeBox.w + 3, lifeBox.h + 3), Rgba{255, 255, 255, 210});
    c.fill(heart(lifeBox.x, lifeBox.y, lifeBox.w, lifeBox.h),
           Paint::vertical(lifeBox.y, lifeBox.y + lifeBox.h, {255, 96, 100}, {178, 20, 32}));
    TextStyle life;
    life.face = "Inter Extra Bold";
    life.px = 20;
    life.minPx = 12;
    life.color = palette::kText;
    // The number's box covers only the top 72% of the heart's height.
    drawText(c, std::to_string(card.MaxLife), {lifeBox.x + 4, lifeBox.y + 1, lifeBox.w - 8, lifeBox.h * 0.72},
             life);

    TextStyle name;
    name.face = "Inter Extra Bold";
    name.px = 25;
    name.minPx = 13;
    name.color = palette::kText;
    // The name's width leaves out the heart and a 10-pixel gap, and drawText shrinks the text down
    // to minPx to make it fit.
    drawText(c, card.Name, {band.x + 4, band.y, band.w - lifeBox.w - 10, band.h - 2}, name);
}

// Outlines where the laid dice go, the first combination's slots showing
// what the pattern wants, and the pattern in words beside them.
void drawPattern(Canvas& c, const game::CardRec& card) {
    // Slots is clamped to 0..3, so a count of 0 draws no slots, marks or outlines.
    const int slots = std::clamp<int>(card.Slots, 0, 3);
    const PatternText pattern = describePattern(card.Pattern, slots);
    // Draws three rows of outlines. The first row uses alpha 255 and the others use 70, which
    // gives fills of 31 against 8 and frames of 170 against 46.
    for (int r = 0; r < 3; ++r) {
        for (int q = 0; q < slots; ++q) {
            const double x = q * kSlotPitch;
            const double y = kSlotTop + r * kSlotPitch;
            const int alpha = r == 0 ? 255 : 70;
            c.fill(Shape::roundRect(x + 1, y + 1, kDieSize - 2, kDieSize - 2, 6),
                   palette::kAccent.withAlpha(alpha / 8));
            c.fill(Shape::roundRectFrame(x + 1, y + 1, kDieSize - 2, kDieSize - 2, 6, r == 0 ? 2 : 1),
                   palette::kAccent.withAlpha(alpha * 2 / 3));
        }
    }
    TextStyle mark;
    mark.face = "Inter Extra Bold";
    mark.px = 22;
    mark.minPx = 10;
    mark.color = {236, 250, 255};
    // The slot marks go into the first row only.
    for (std::size_t q = 0; q < pattern.slotMarks.size(); ++q)
        drawText(c, pattern.slotMarks[q], {q * kSlotPitch + 3.0, kSlotTop, kDieSize - 6.0, kDieSize}, mark);

    // The words start right of the slots, at least one pitch in even when there are no slots.
    const double left = std::max(slots, 1) * kSlotPitch + 2;
    TextStyle words;
    words.px = 18;
    words.minPx = 11;
    words.maxLines = 2;
    words.color = pattern.canScore ? palette::kText : palette::kTextDim;
    drawText(c, pattern.text, {left, kSlotTop, kPanelRight - left, kDieSize}, words, Align::Left);
}

// The destruction effect, right of the laid dice: its sign, and its words
// beside the sign, or below it where the panel is narrow.
void drawFinal(Canvas& c, const game::CardRec& card) {
    // Slots is clamped to 1..3 here, not 0..3, so the panel always starts at least one pitch from
    // the left.
    const int slots = std::clamp<int>(card.Slots, 1, 3);
    const double left = slots * kSlotPitch + 2;
    // The panel starts one row below the pattern's row and ends 2 pixels above the bottom of the
    // third row.
    const double top = kSlotTop + kSlotPitch + 2;
    const double w = kPanelRight - left;
    const double bottom = kSlotTop + 3 * kSlotPitch - 2;

    TextStyle caption;
    caption.px = 14;
    caption.minPx = 10;
    caption.color = palette::kWarm;
    drawText(c, "При уничтожении:", {left, top, w, 18}, caption, Align::Left);
    const Sign final = finalSign(card.Final);
    const double tile = 36;
    const double tileTop = top + 22;
    drawSignTile(c, final, {left, tileTop, tile, tile});
    TextStyle words;
    words.px = 16;
    words.minPx = 10;
    words.maxLines = 3;
    words.color = palette::kText;
    const double beside = w - tile - 6;
    // Words go beside the tile only when they get at least 100 pixels: w - 42 >= 100 means w >=
    // 142, which means left <= 102. A narrower panel puts them below the tile instead.
    if (beside >= 100)
        drawText(c, final.text, {left + tile + 6, tileTop - 4, beside, bottom - tileTop + 4}, words,
                 Align::Left);
    else
        drawText(c, final.text, {left, tileTop + tile + 2, w, bottom - tileTop - tile}, words, Align::Left);
}

// Counts characters rather than bytes, clamped to 1..kCellsOnCard, so an empty cycle still gets
// one cell.
int cellCount(const game::CardRec& card) {
    return std::clamp(game::characterCount(card.Cycle), 1, kCellsOnCard);
}

void drawCycleCells(Canvas& c, const game::CardRec& card) {
    const int cells = cellCount(card);
    for (int s = 0; s < cells; ++s) {
        const Point p = cycleCell(s);
        const double fx = p.x - kCellFrame;
        const double fy = p.y - kCellFrame;
        const double fs = kDieSize + 2 * kCellFrame;
        // A dark square 1 pixel larger on every side sits behind each steel frame and shows as a
        // shadow edge.
        c.fill(Shape::roundRect(fx - 1, fy - 1, fs + 2, fs + 2, 9), Rgba{0, 0, 0, 140});
        c.fill(Shape::roundRectFrame(fx, fy, fs, fs, 8, kCellFrame),
               Paint::vertical(fy, fy + fs, palette::kSteelLight, palette::kSteelDark));
        drawSignTile(c, stepSign(card, s), {p.x, p.y, kDieSize, kDieSize});
    }
    // Chevrons between the cells show the order in which the steps follow.
    const Rgba arrow = palette::kAccent.withAlpha(220);
    for (int s = 0; s + 1 < cells; ++s) {
        const Point a = cycleCell(s);
        const Point b = cycleCell(s + 1);
        // The chevron points down when the next cell is lower, and right otherwise. It is centred
        // in the gap between the two cells.
        if (b.y > a.y)
            c.fill(chevronDown(a.x + kDieSize / 2.0, (a.y + kDieSize + b.y) / 2, 10), arrow);
        else
            c.fill(chevronRight((a.x + kDieSize + b.x) / 2, a.y + kDieSize / 2.0, 10), arrow);
    }
}

// What each kind of step does, in words: one line per distinct sign, in the
// order the cycle first reaches it.
void drawCycleLegend(Canvas& c, const game::CardRec& card) {
    std::vector<Sign> signs;
    // Walks at least one step even for an empty cycle. Signs are deduplicated on both text and
    // mark, so the same words with different marks get separate lines.
    for (int s = 0; s < std::max(1, game::characterCount(card.Cycle)); ++s) {
        Sign sign = stepSign(card, s);
        bool seen = std::any_of(signs.begin(), signs.end(),
                                [&](const Sign& o) { return o.text == sign.text && o.mark == sign.mark; });
        if (!seen) signs.push_back(sign);
    }
    // Rest steps go last: they matter least.
    std::stable_partition(signs.begin(), signs.end(), [](const Sign& s) { return s.kind != SignKind::Rest; });

    const double left = kCellLeft + kDieSize + kCellFrame + 8;
    const double top = kCellTop - kCellFrame;
    TextStyle caption;
    caption.px = 13;
    caption.color = palette::kAccent;
    drawText(c, "Шаги цикла:", {left, top - 2, kPanelRight - left, 16}, caption, Align::Left);

    // Down to just above the bottom row of cells; a rest line needs less
    // room than an effect's words.
    const double listTop = top + 18;
    const double bottom = kCellTop + 2 * kCellPitch - kCellFrame - 4;
    const auto rests =
        std::count_if(signs.begin(), signs.end(), [](const Sign& s) { return s.kind == SignKind::Rest; });
    const double restH = 26;
    const double effects = static_cast<double>(signs.size() - rests);
    // Effects share the height left after the fixed rest rows, capped at 52. For example, 200
    // pixels with one rest and three effects gives (200 - 26) / 3 = 58, so each effect row is 52.
    // With no effects the height is 0, which avoids a division by zero.
    const double effectH = effects > 0 ? std::min(52.0, (bottom - listTop - rests * restH) / effects) : 0;
    double y = listTop;
    for (const Sign& sign : signs) {
        const bool rest = sign.kind == SignKind::Rest;
        const double rowH = rest ? restH : effectH;
        const double chip = rest ? 22 : 28;
        // Each chip is centred vertically in its row: 22 pixels for rests, 28 for effects.
        drawSignTile(c, sign, {left, y + (rowH - chip) / 2, chip, chip});
        TextStyle words;
        words.px = rest ? 14 : 16;
        words.minPx = 10;
        words.maxLines = 3;
        words.color = rest ? palette::kTextDim : palette::kText;
        // Text starts 33 pixels right of the chip's left edge and can run to three lines.
        drawText(c, sign.text, {left + 33, y, kPanelRight - left - 33, rowH}, words, Align::Left);
        y += rowH;
    }
}

} // namespace

// Positions 0 to 2 run down the first column, and later positions run right along the third row.
// For example, position 4 gives row 2, column 2.
Point cycleCell(int pos) {
    const int r = pos <= 2 ? pos : 2;
    const int col = pos <= 2 ? 0 : pos - 2;
    return {static_cast<double>(kCellLeft + kCellPitch * col),
            static_cast<double>(kCellTop + kCellPitch * r)};
}

// The body has to come first, both because every later layer is drawn over it and because its
// brushing is clipped to it.
void drawCardFace(Canvas& canvas, const game::CardRec& card, bool isCore) {
    drawBody(canvas);
    drawNameBand(canvas, card, isCore);
    drawPattern(canvas, card);
    drawFinal(canvas, card);
    drawCycleCells(canvas, card);
    drawCycleLegend(canvas, card);
}

void drawCardBack(Canvas& c) {
    drawBody(c);
    const double cx = kCardWidth / 2.0;
    // The emblem is centred 20 pixels above the card's middle.
    const double cy = kCardHeight / 2.0;
    // A hexagonal core with rings around it, and the game's name below.
    std::vector<Point> hex;
    for (int i = 0; i < 6; ++i) {
        double a = std::numbers::pi / 3 * i - std::numbers::pi / 2;
        hex.push_back({cx + 62 * std::cos(a), cy - 20 + 62 * std::sin(a)});
    }
    c.fill(Shape::ring(cx, cy - 20, 96, 2), palette::kAccent.withAlpha(70));
    c.fill(Shape::ring(cx, cy - 20, 84, 1), palette::kAccent.withAlpha(50));
    c.fill(Shape::polygon(hex), Paint::vertical(cy - 82, cy + 42, palette::kPlateTop, palette::kPlateBottom));
    std::vector<Point> inner;
    for (const Point& p : hex)
        inner.push_back({cx + (p.x - cx) * 0.9, cy - 20 + (p.y - cy + 20) * 0.9});
    c.fill(Shape::band(hex, inner),
           Paint::vertical(cy - 82, cy + 42, palette::kSteelLight, palette::kSteelDark));
    c.fill(Shape::circle(cx, cy - 20, 30),
           Paint::radial({cx, cy - 26}, 30, {{0, {255, 120, 110}}, {0.55, {210, 30, 40}}, {1, {90, 8, 14}}}));
    c.fill(Shape::ring(cx, cy - 20, 30, 2), Rgba{255, 255, 255, 70});
    c.fill(Shape::circle(cx - 9, cy - 31, 7), Rgba{255, 255, 255, 90});
    // Six ticks at 60-degree steps run from radius 100 to 116, outside the 96-pixel outer ring.
    for (int i = 0; i < 6; ++i) {
        double a = std::numbers::pi / 3 * i;
        c.fill(Shape::line({cx + 100 * std::cos(a), cy - 20 + 100 * std::sin(a)},
                           {cx + 116 * std::cos(a), cy - 20 + 116 * std::sin(a)}, 2),
               palette::kAccent.withAlpha(90));
    }
    TextStyle title;
    title.face = "Inter Extra Bold";
    title.px = 34;
    title.color = palette::kText;
    drawText(c, "GRENDAX", {20, cy + 92, kCardWidth - 40.0, 44}, title);
    // A 2-pixel accent rule sits under the title, 60 pixels in from each side.
    c.fill(Shape::rect(60, cy + 140, kCardWidth - 120.0, 2), palette::kAccent.withAlpha(160));
}

} // namespace artwork
