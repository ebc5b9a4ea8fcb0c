#pragma once
// Die rolls and the shuffle of the deck, all from the one random source.

#include "game/game_state.h"
#include "game/random_source.h"

#include <cstdint>

namespace game {

// One roll, 1..6 with equal chance, from a single draw.
std::int16_t RollCub(RandomSource& random);

// New faces for all ten dice, in die order, also those not in play this turn.
void RollCubs(GameState& state, RandomSource& random);

// Deck entries 1..CardCount-1 become distinct random cards other than the
// core card, drawn uniformly; entry CardCount becomes the core card.
void buildDeck(GameState& state, RandomSource& random);

} // namespace game
