#pragma once
// A sign drawn as a tile: a rounded square coloured by what the code acts on,
// with its mark in large type.

#include "tools/artwork/card_text.h"
#include "tools/artwork/text_box.h"

namespace artwork {

void drawSignTile(Canvas& canvas, const Sign& sign, const Box& box);

} // namespace artwork
