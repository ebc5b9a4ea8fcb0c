#include "tools/artwork/window_art.h"

#include "tools/artwork/dice_art.h"
#include "tools/artwork/icons.h"
#include "tools/artwork/palette.h"
#include "tools/artwork/text_box.h"

#include <cmath>

namespace artwork {
namespace {

// The dark navy of the button pictures: strong on the teal and the yellow
// button faces alike.
constexpr Rgba kButtonInk{14, 24, 40};

// A recessed area of the board: slightly lighter than the background, with
// a thin steel edge.
void drawPanel(Canvas& c, double x, double y, double w, double h) {
    c.fill(Shape::roundRect(x, y, w, h, 14),
           Paint::vertical(y, y + h, Rgba{70, 90, 120, 34}, Rgba{40, 52, 70, 26}));
    c.fill(Shape::roundRectFrame(x, y, w, h, 14, 1.5), Rgba{130, 156, 190, 54});
    c.fill(Shape::rect(x + 24, y, w * 0.3, 2), palette::kAccent.withAlpha(80));
}

void drawPlate(Canvas& c, double x, double y, double w, double h, double radius) {
    c.fill(Shape::roundRect(x, y, w, h, radius),
           Paint::vertical(y, y + h, palette::kBodyTop, palette::kBodyBottom));
    c.fill(Shape::roundRectFrame(x, y, w, h, radius, 3),
           Paint::vertical(y, y + h, palette::kSteelLight, palette::kSteelDark));
    c.fill(Shape::roundRectFrame(x + 3, y + 3, w - 6, h - 6, radius - 3, 1), Rgba{0, 0, 0, 120});
}

TextStyle captionStyle(int px, Rgba color) {
    TextStyle s;
    s.face = "Inter Extra Bold";
    s.px = px;
    s.minPx = px / 2;
    s.color = color;
    return s;
}

// A button pictogram with a faint light rim so that it stands out from the
// button's face as pressed metal would.
void fillIcon(Canvas& c, const Shape& shape) {
    Canvas rim(c.width(), c.height());
    rim.fill(shape, Rgba{255, 255, 255, 120});
    c.draw(rim, 0, 1);
    c.fill(shape, kButtonInk);
}

} // namespace

void drawBackground(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    c.fillAll(Paint::vertical(0, h, Rgba{28, 35, 47}, Rgba{13, 16, 22}));
    c.fillAll(
        Paint::radial({w * 0.35, h * 0.3}, w * 0.7, {{0, Rgba{60, 80, 110, 50}}, {1, Rgba{60, 80, 110, 0}}}));
    // A fine grid, like the plates of a control room floor.
    Shape grid;
    for (double x = 0; x < w; x += 48)
        grid.add(Shape::rect(x, 0, 1, h));
    for (double y = 0; y < h; y += 48)
        grid.add(Shape::rect(0, y, w, 1));
    c.fill(grid, Rgba{150, 180, 220, 9});
    // The core's row of modules, the dice, the shield, the core's counters
    // and the statistics each lie on a panel of their own; the statistics'
    // panel spans the chart's twenty columns, 54 pixels apart from x 279.
    drawPanel(c, 10, 10, w - 20, 478);
    drawPanel(c, 300, 522, 818, 248);
    drawPanel(c, 1124, 584, 286, 204);
    drawPanel(c, 10, 596, 270, 170);
    drawPanel(c, 28, 790, 1332, 222);
    // Darkening towards the corners keeps the eye on the board.
    c.fillAll(
        Paint::radial({w * 0.45, h * 0.45}, w * 0.75, {{0.6, Rgba{0, 0, 0, 0}}, {1, Rgba{0, 0, 0, 90}}}));
}

void drawDieTemplate(Canvas& c) {
    drawDie(c, 0, 0, c.width(), 0, kPlayerDie);
}

void drawRerollIcon(Canvas& c) {
    fillIcon(c, circularArrow(20, 20.5, 13.5, 4.5));
}

void drawPlusIcon(Canvas& c) {
    Shape plus = Shape::roundRect(8, 17, 24, 6, 2.5);
    plus.add(Shape::roundRect(17, 8, 6, 24, 2.5));
    fillIcon(c, plus);
}

void drawMinusIcon(Canvas& c) {
    fillIcon(c, Shape::roundRect(8, 17, 24, 6, 2.5));
}

void drawShield(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    const auto outer = shieldOutline(1, 1, w - 2, h - 2);
    c.fill(Shape::polygon(shieldOutline(0, 0, w, h)), Rgba{0, 0, 0, 160});
    c.fill(Shape::polygon(outer), Paint::vertical(0, h, palette::kSteelLight, palette::kSteelDark));
    c.fill(Shape::polygon(shieldOutline(6, 6, w - 12, h - 12)),
           Paint::vertical(0, h, Rgba{46, 70, 104}, Rgba{16, 24, 40}));
    c.fill(Shape::polygon(shieldOutline(6, 6, w - 12, h - 12)),
           Paint::radial({w / 2, 30}, 150,
                         {{0, palette::kAccent.withAlpha(60)}, {1, palette::kAccent.withAlpha(0)}}));
    drawText(c, "ЩИТ", {10, 12, w - 20, 32}, captionStyle(24, palette::kText));
    // The four places where laid dice sit.
    for (double y : {50.0, 117.0})
        for (double x : {20.0, 86.0}) {
            c.fill(Shape::roundRect(x - 3, y - 3, 46, 46, 9), Rgba{0, 0, 0, 110});
            c.fill(Shape::roundRectFrame(x - 3, y - 3, 46, 46, 9, 2), palette::kAccent.withAlpha(110));
        }
}

void drawLogAnchor(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    drawPlate(c, 0, 0, w, h, 12);
    drawText(c, "ИГРОК", {8, 10, w - 16, 24}, captionStyle(18, palette::kText));
    // A pulse line: the player is still alive.
    const std::vector<Point> pulse = {{12, 60}, {38, 60}, {46, 44}, {56, 78},
                                      {64, 36}, {72, 66}, {80, 60}, {113, 60}};
    Shape line;
    for (std::size_t i = 0; i + 1 < pulse.size(); ++i) {
        line.add(Shape::line(pulse[i], pulse[i + 1], 3));
        line.add(Shape::circle(pulse[i + 1].x, pulse[i + 1].y, 1.5));
    }
    c.fill(line, Rgba{90, 230, 130});
    drawText(c, "ЖИЗНИ", {8, 92, w - 16, 22}, captionStyle(16, palette::kTextDim));
    // The lives counter is black text centred at (63, 151): the heart under
    // it is light enough for that.
    const Shape lives = heart(20, 118, 86, 60);
    Canvas shadow(c.width(), c.height());
    shadow.fill(lives, Rgba{0, 0, 0, 150});
    c.draw(shadow, 1, 2);
    c.fill(lives, Paint::vertical(118, 178, Rgba{255, 150, 150}, Rgba{226, 70, 78}));
}

void drawBoardPiece(Canvas& c) {
    const double w = c.width();
    const double h = c.height();
    c.fill(Shape::roundRect(0, 0, w, h, 12), Paint::vertical(0, h, palette::kBodyTop, palette::kBodyBottom));
    c.fill(Shape::roundRectFrame(0, 0, w, h, 12, 3),
           Paint::vertical(0, h, palette::kSteelLight, palette::kSteelDark));
    c.fill(Shape::roundRect(8, 8, w - 16, 34, 7),
           Paint::vertical(8, 42, palette::kCoreTop, palette::kCoreBottom));
    c.fill(Shape::roundRectFrame(8, 8, w - 16, 34, 7, 1), Rgba{255, 255, 255, 50});
    drawText(c, "ЯДРО", {8, 8, w - 16, 34}, captionStyle(22, palette::kText));
    // The core's Mind and Power counters stand just below, at x 15 and 150:
    // each gets its caption above it, in the counter's own colours.
    c.fill(Shape::roundRect(13, 56, 87, 47, 6), Paint::vertical(56, 103, palette::kMind, palette::kMindDark));
    c.fill(Shape::roundRect(148, 56, 89, 47, 6),
           Paint::vertical(56, 103, palette::kPower, palette::kPowerDark));
    c.fill(Shape::roundRectFrame(148, 56, 89, 47, 6, 1), Rgba{255, 255, 255, 90});
    TextStyle mind = captionStyle(17, {0, 0, 0});
    mind.shadow = false;
    drawText(c, "РАЗУМ", {13, 58, 87, 28}, mind);
    drawText(c, "СИЛА", {148, 58, 89, 28}, captionStyle(17, palette::kText));
    c.fill(chevronDown(56.5, 93, 10), Rgba{0, 0, 0, 200});
    c.fill(chevronDown(192.5, 93, 10), Rgba{255, 255, 255, 200});
}

void drawFinal(Canvas& c) {
    // The end screen's frame shows the picture's upper left 441 × 226, so
    // the design fits that part; the rest continues the fill.
    const double w = 441;
    const double h = 226;
    c.fillAll(Paint::vertical(0, c.height(), Rgba{30, 38, 52}, Rgba{10, 13, 19}));
    c.fill(Shape::roundRect(0, 0, w, h, 10), Paint::vertical(0, h, Rgba{36, 46, 64}, Rgba{14, 18, 26}));
    c.fill(Shape::roundRect(0, 0, w, h, 10),
           Paint::radial({w / 2, 70}, 240, {{0, Rgba{255, 214, 90, 46}}, {1, Rgba{255, 214, 90, 0}}}));
    c.fill(Shape::roundRectFrame(0, 0, w, h, 10, 3),
           Paint::vertical(0, h, Rgba{255, 226, 120}, Rgba{150, 110, 20}));
    c.fill(Shape::roundRectFrame(5, 5, w - 10, h - 10, 7, 1), Rgba{255, 226, 120, 70});
    // Corner brackets.
    Shape brackets;
    for (double x : {12.0, w - 12}) {
        for (double y : {12.0, h - 12}) {
            double dx = x < w / 2 ? 1 : -1;
            double dy = y < h / 2 ? 1 : -1;
            brackets.add(Shape::line({x, y}, {x + dx * 22, y}, 2));
            brackets.add(Shape::line({x, y}, {x, y + dy * 22}, 2));
        }
    }
    c.fill(brackets, Rgba{255, 226, 120, 170});
    // A recess around the exit button at (135, 170), 196 × 41.
    c.fill(Shape::roundRect(129, 164, 208, 53, 9), Rgba{0, 0, 0, 120});
    c.fill(Shape::roundRectFrame(129, 164, 208, 53, 9, 1.5), Rgba{255, 226, 120, 110});
}

void drawLogBackdrop(Canvas& c) {
    c.fillAll(Paint::solid(Rgba{8, 11, 17, 218}));
}

} // namespace artwork
