#pragma once
// The card pictures: a card's face drawn from its record, and the deck's
// card back. Both are 250 × 388, the size the board's layout is built on.

#include "game/card_rec.h"
#include "tools/artwork/canvas.h"

namespace artwork {

constexpr int kCardWidth = 250;
constexpr int kCardHeight = 388;

// Where the board puts things on a card, from the card's top-left corner:
// slot q (from 0) of combination r (from 0) of the laid dice, and the
// module's life die on the cell of cycle position s.
constexpr int kDieSize = 40;
constexpr int kSlotPitch = 45;
constexpr int kSlotTop = 50;
constexpr int kCellLeft = 35;
constexpr int kCellTop = 208;
constexpr int kCellPitch = 68;
// Cells beyond the fifth would lie past the card's right edge.
constexpr int kCellsOnCard = 5;

Point cycleCell(int pos);

void drawCardFace(Canvas& canvas, const game::CardRec& card, bool isCore);
void drawCardBack(Canvas& canvas);

} // namespace artwork
