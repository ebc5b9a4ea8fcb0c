#pragma once
// Bookkeeping of the core's row and of the dice placements. None of these
// operations reports anything: each keeps the state's invariants.

#include "game/game_state.h"

#include <cstdint>

namespace game {

// Deals Deck(DeckPos) into row position 1 at full life; nothing once the
// deck is empty.
void DealCard(GameState& state);

// Moves every module one position up the row, emptying position 1.
void ShiftCart(GameState& state);

// Packs the row towards position 1, keeping the modules' order. The dice
// placements stay where they are.
void Zip(GameState& state);

// The number of modules among positions 1..CardCount.
std::int16_t CalcActiveCard(const GameState& state);

// Takes die `cubc` off the shield or off its module's slot, back to the pool.
void RemoveCub(GameState& state, std::int16_t cubc);

// Frees all slots of row position `icard`; the dice keep their CubPlace.
void ReturnCub(GameState& state, std::int16_t icard);

} // namespace game
