#pragma once
// A player at the game window: clicks on its controls through the headless
// screen, as a person with a mouse does, and the aiming strategy of laying
// the dice in combinations that score.

#include "platform/backend/headless/headless_backend.h"
#include "platform/toolkit/app.h"
#include "window/form1.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace window::test {

class GamePlayer {
  public:
    GamePlayer(Form1& form, headless::HeadlessBackend& backend, toolkit::App& app)
        : m_form(form), m_backend(backend), m_app(app) {}

    // Clicks a control at its centre and hands the click to the window.
    void click(const toolkit::Control& control);
    // A module picture is clicked near its top edge, where no die lies.
    void clickModule(std::int16_t position);

    // Lays the dice in play in combinations that score: the core's first,
    // then those of the other modules in row order, no more than each
    // module has life; what is left goes to the shield while it has room
    // (and `useShield` holds).
    void aim(bool useShield = true);

    // Runs after every click the player has handed to the window.
    std::function<void()> afterClick;

  private:
    // Dice among `free` that make one scoring combination of `card`, in slot
    // order; none when no choice of them scores.
    std::vector<std::int16_t> scoringDice(const game::CardRec& card,
                                          const std::vector<std::int16_t>& free) const;

    Form1& m_form;
    headless::HeadlessBackend& m_backend;
    toolkit::App& m_app;
};

} // namespace window::test
