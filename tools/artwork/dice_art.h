#pragma once
// Die faces: the core's life dice are dark red with white pips, the player's
// dice ivory with dark pips, so the two never look alike on the board.

#include "tools/artwork/canvas.h"

namespace artwork {

struct DieLook {
    Rgba top;
    Rgba bottom;
    Rgba edge;
    Rgba pip;
};

extern const DieLook kLifeDie;
extern const DieLook kPlayerDie;

// A die of `size` pixels at (x, y) showing `face` pips (0 for a blank die).
void drawDie(Canvas& canvas, double x, double y, double size, int face, const DieLook& look);

// Six faces 1..6 of `size` pixels side by side, left to right.
void drawDiceStrip(Canvas& canvas, double size, const DieLook& look);

} // namespace artwork
