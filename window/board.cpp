#include "window/form1.h"

namespace window {

void Form1::ShowBoard() {}

void Form1::ShowActiveCard(std::int16_t, game::Colour) {}

void Form1::hideActiveCard() {}

} // namespace window
