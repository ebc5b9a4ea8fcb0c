#include "tools/artwork/dice_art.h"

#include <array>

namespace artwork {
namespace {

struct Pip {
    int column; // 0..2 from the left
    int row;    // 0..2 from the top
};

// The classic layouts: every face is a subset of a 3 × 3 grid.
const std::array<std::vector<Pip>, 7> kFaces = {{
    {},
    {{1, 1}},
    {{2, 0}, {0, 2}},
    {{2, 0}, {1, 1}, {0, 2}},
    {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
    {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
    {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
}};

} // namespace

const DieLook kLifeDie{{222, 52, 58}, {128, 16, 24}, {255, 150, 150}, {255, 248, 244}};
const DieLook kPlayerDie{{255, 253, 246}, {218, 210, 190}, {150, 142, 122}, {20, 28, 42}};

void drawDie(Canvas& canvas, double x, double y, double size, int face, const DieLook& look) {
    const double radius = size * 0.2;
    // A dark rim one pixel wide keeps the die apart from any background.
    canvas.fill(Shape::roundRect(x, y, size, size, radius), Rgba{0, 0, 0, 150});
    canvas.fill(Shape::roundRect(x + 1, y + 1, size - 2, size - 2, radius - 1),
                Paint::vertical(y, y + size, look.top, look.bottom));
    canvas.fill(Shape::roundRectFrame(x + 1, y + 1, size - 2, size - 2, radius - 1, 1.2),
                look.edge.withAlpha(150));
    // A soft highlight over the upper left makes the face read as raised.
    canvas.fill(Shape::roundRect(x + 3, y + 3, size - 6, size * 0.45, radius - 2),
                Paint::vertical(y + 3, y + size * 0.5, Rgba{255, 255, 255, 70}, Rgba{255, 255, 255, 0}));
    if (face < 1 || face > 6) return;
    const double step = size * 0.25;
    const double pipRadius = size * 0.095;
    for (const Pip& pip : kFaces[face]) {
        double cx = x + size / 2 + (pip.column - 1) * step;
        double cy = y + size / 2 + (pip.row - 1) * step;
        canvas.fill(Shape::circle(cx + 0.6, cy + 0.8, pipRadius), Rgba{0, 0, 0, 90});
        canvas.fill(Shape::circle(cx, cy, pipRadius), look.pip);
    }
}

void drawDiceStrip(Canvas& canvas, double size, const DieLook& look) {
    for (int face = 1; face <= 6; ++face)
        drawDie(canvas, (face - 1) * size, 0, size, face, look);
}

} // namespace artwork
