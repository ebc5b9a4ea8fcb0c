/*
 * Sets the start-up counters and checks a die selection against this turn's dice. The count in
 * play is capped at kDiceTotal, so a CubCount above ten cannot reach past the dice arrays.
 */
#include "game/game_state.h"

#include <algorithm>

namespace game {

void setStartCounters(GameState& state) {
    state.Lives = 10;
    state.CubCount = 5;
    state.DeckPos = 1;
    state.MoveCount = 0;
    state.CardCount = 10;
}

std::optional<std::int16_t> selectedDieInPlay(const GameState& state) {
    const int inPlay = std::min<int>(state.CubCount, kDiceTotal);
    if (!state.CubChosen || state.ChosenCub < 1 || state.ChosenCub > inPlay) return std::nullopt;
    return state.ChosenCub;
}

} // namespace game
