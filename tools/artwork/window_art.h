#pragma once
// The window's own pictures, each drawn at the size the window shows it.

#include "tools/artwork/canvas.h"

namespace artwork {

void drawBackground(Canvas& canvas);  // 2160 × 1080
void drawDieTemplate(Canvas& canvas); // 32 × 32
void drawRerollIcon(Canvas& canvas);  // 40 × 40, on transparent
void drawPlusIcon(Canvas& canvas);    // 40 × 40, on transparent
void drawMinusIcon(Canvas& canvas);   // 40 × 40, on transparent
void drawShield(Canvas& canvas);      // 146 × 182
void drawLogAnchor(Canvas& canvas);   // 125 × 182
void drawBoardPiece(Canvas& canvas);  // 250 × 103
void drawFinal(Canvas& canvas);       // 450 × 291
void drawLogBackdrop(Canvas& canvas); // any size: stretched over the log

} // namespace artwork
