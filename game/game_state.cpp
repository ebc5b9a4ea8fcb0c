#include "game/game_state.h"

namespace game {

void setStartCounters(GameState& state) {
    state.Lives = 10;
    state.CubCount = 5;
    state.DeckPos = 1;
    state.MoveCount = 0;
    state.CardCount = 10;
}

} // namespace game
