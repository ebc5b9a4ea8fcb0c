#include "window/form1.h"

namespace window {

void Form1::Command1_Click() {}

void Form1::LB_Cub_Click(std::int16_t) {}

void Form1::CMD_Reroll_Click() {}

void Form1::CMD_Plus_Click() {}

void Form1::CMD_Minus_Click() {}

void Form1::IMG_Card_Click(std::int16_t) {}

void Form1::IMG_Shield_Click() {}

void Form1::IMG_Card_MouseMove(std::int16_t) {}

void Form1::IMG_Shield_MouseMove() {}

void Form1::Form_MouseMove() {}

} // namespace window
