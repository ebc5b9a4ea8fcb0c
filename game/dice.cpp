/*
 * Turns draws from the one random source into die faces and the deck order. Each roll takes one
 * draw, and the shuffle redraws a card until it is neither the core card nor already taken.
 */
#include "game/dice.h"

#include <cmath>

namespace game {
namespace {

// The whole part of count × u, plus 1, for a fresh draw u.
std::int16_t drawFrom1To(int count, RandomSource& random) {
    return static_cast<std::int16_t>(std::floor(count * random.uniform()) + 1);
}

} // namespace

std::int16_t RollCub(RandomSource& random) {
    return drawFrom1To(6, random);
}

void RollCubs(GameState& state, RandomSource& random) {
    for (int d = 1; d <= kDiceTotal; ++d)
        state.CubValue[d] = RollCub(random);
}

void buildDeck(GameState& state, RandomSource& random) {
    for (int i = 1; i <= state.CardCount - 1; ++i) {
        std::int16_t r = drawFrom1To(kCardTotal, random);
        // With CardCount 10, nine distinct cards come from the fifteen non-core ones.
        while (r == kCoreCard || state.DeckUsed[r] != 0)
            r = drawFrom1To(kCardTotal, random);
        state.DeckUsed[r] = 1;
        state.Deck[i] = r;
    }
    state.Deck[state.CardCount] = kCoreCard;
}

} // namespace game
