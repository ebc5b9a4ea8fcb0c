// The player's clicks on the dice, the buttons, the module pictures and the
// shield, and the hover frames. The rules decide whether an action acts (they
// refuse the dice actions while a turn closes) and redraw the board; the
// window only places the selection marker and the frames.

#include "window/form1.h"

namespace window {
namespace {

constexpr toolkit::OleColor kHoverGreen = 65280;

} // namespace

void Form1::Command1_Click() {
    m_rules.closingPhase();
}

void Form1::LB_Cub_Click(std::int16_t Index) {
    if (Index < 1 || Index > LB_Cub.UBound() || !m_rules.selectCub(Index)) return;
    toolkit::Image& die = LB_Cub(Index);
    LB_Choose.Visible(true);
    placeMarkerAt(die);
    // The die over its marker: the marker shows as a band along the die's
    // top and left edges.
    LB_Choose.ZOrder(0);
    die.ZOrder(0);
}

void Form1::CMD_Reroll_Click() {
    m_rules.rerollCub();
}

void Form1::CMD_Plus_Click() {
    m_rules.raiseCub();
}

void Form1::CMD_Minus_Click() {
    m_rules.lowerCub();
}

void Form1::IMG_Card_Click(std::int16_t Index) {
    m_rules.layOnModule(Index);
}

void Form1::IMG_Shield_Click() {
    m_rules.layOnShield();
}

// The frames stay live while a turn closes: they change nothing of the game.
void Form1::IMG_Card_MouseMove(std::int16_t Index) {
    if (!game::selectedDieInPlay(m_state) || Index < 0 || Index > IMG_Card.UBound()) return;
    const toolkit::HostedControl& picture = IMG_Card(Index);
    Sh_card.Move(picture.Left() - 1, picture.Top() - 1, picture.Width() + 2, picture.Height() + 2);
    Sh_card.Visible(true);
}

void Form1::IMG_Shield_MouseMove() {
    if (!game::selectedDieInPlay(m_state)) return;
    ShShield.Visible(true);
    // Never set back: the frame that marks a shield limited to one die is
    // green from now on too.
    ShShield.BorderColor(kHoverGreen);
}

void Form1::Form_MouseMove() {
    ShShield.Visible(false);
    Sh_card.Visible(false);
}

} // namespace window
