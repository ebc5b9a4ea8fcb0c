#pragma once
// The selected die as the window shows it: only one of this turn's dice in
// play is drawn with its marker and its hover frames. The selection outlives
// the turn while the number of dice in play can drop below it.

#include "game/game_state.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace window {

inline std::optional<std::int16_t> selectedDieInPlay(const game::GameState& state) {
    const int inPlay = std::min<int>(state.CubCount, game::kDiceTotal);
    if (state.ChosenCub < 1 || state.ChosenCub > inPlay) return std::nullopt;
    return state.ChosenCub;
}

} // namespace window
