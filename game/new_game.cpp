#include "game/new_game.h"

#include "game/dice.h"
#include "game/row.h"

namespace game {

void newGame(GameState& state, const CardTable& cards, RandomSource& random) {
    state = GameState{};
    setStartCounters(state);
    state.Cards = cards;
    buildDeck(state, random);
    state.ShieldMax = kShieldDice;
    for (int i = 0; i < kFirstDeal; ++i)
        DealCard(state);
}

} // namespace game
