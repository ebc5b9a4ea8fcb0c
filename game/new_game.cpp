/*
 * Clears the state and builds a new game. setStartCounters must run before buildDeck, which reads
 * CardCount, and DealCard runs last, on the finished deck.
 */
#include "game/new_game.h"

#include "game/dice.h"
#include "game/row.h"

#include <utility>

namespace game {

void newGame(GameState& state, CardTable cards, RandomSource& random) {
    state = GameState{};
    setStartCounters(state);
    state.Cards = std::move(cards);
    buildDeck(state, random);
    state.ShieldMax = kShieldDice;
    for (int i = 0; i < kFirstDeal; ++i)
        DealCard(state);
}

} // namespace game
