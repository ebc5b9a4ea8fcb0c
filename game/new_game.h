#pragma once
// Setting up a new game: what the start-up does to the game's state once the
// card table is read, before the first turn begins.

#include "game/game_state.h"
#include "game/random_source.h"

namespace game {

// The modules dealt before the first turn.
constexpr int kFirstDeal = 3;

// Makes `state` a new game on `cards`: a fresh state with the start counters,
// the deck shuffled from `random` (the only draws taken), a shield of
// kShieldDice dice and the first kFirstDeal modules dealt, the last of them at
// row position 1. The first turn is not begun yet (Rules::NewMovePl begins
// it), and the row's layout unit CardWidth, which the window measures, stays 0.
// The table is taken by value, so that it may be the state's own.
void newGame(GameState& state, CardTable cards, RandomSource& random);

} // namespace game
