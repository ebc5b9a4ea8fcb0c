#pragma once
// The cycle-stepping rule: how a card takes the next step of its cycle.

#include "game/card_rec.h"
#include "game/game_state.h"

#include <cstdint>
#include <functional>
#include <string>

namespace game {

// The position (from 0) of the card's next step: one after CyclePos, or 0
// after the last character. The forecast reads it without stepping.
std::int16_t nextCyclePos(const CardRec& card);

// The effect code the step at `pos` carries out: Effect1 for "1", Effect2
// for "2", nothing (a rest step) for any other character or none.
const std::string* cycleStepCode(const CardRec& card, std::int16_t pos);

// Takes the next step of card `card`: hands the step's code to `carryOut`
// (not called on a rest step), then stores the step's position in CyclePos,
// the one found before the effect, whatever the effect did meanwhile.
void stepCycle(GameState& state, std::int16_t card,
               const std::function<void(const std::string& code)>& carryOut);

} // namespace game
