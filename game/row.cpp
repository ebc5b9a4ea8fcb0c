/*
 * Keeps the row of dealt modules in ActiveCard positions 1..CardCount, 0 marking an empty
 * position, with the dice placements in CubPlace and CardCub; dealing shifts the row up before
 * writing position 1, and Zip packs it after removals.
 */
#include "game/row.h"

namespace game {

void DealCard(GameState& state) {
    // DeckPos past CardCount means every card was dealt.
    if (state.DeckPos > state.CardCount) return;
    ShiftCart(state);
    std::int16_t k = state.Deck[state.DeckPos];
    state.ActiveCard[1] = k;
    state.Cards[k].Life = state.Cards[k].MaxLife;
    ++state.DeckPos;
}

void ShiftCart(GameState& state) {
    // Runs from the top down, so each module is copied before it is overwritten; the module at
    // CardCount drops off the row.
    for (int i = state.CardCount - 1; i >= 1; --i)
        state.ActiveCard[i + 1] = state.ActiveCard[i];
    state.ActiveCard[1] = 0;
}

void Zip(GameState& state) {
    for (int i = 1; i <= state.CardCount - 1; ++i) {
        // Each empty position pulls down the nearest module above it, so 5,0,0,7 becomes 5,7,0,0.
        if (state.ActiveCard[i] != 0) continue;
        for (int j = i + 1; j <= state.CardCount; ++j) {
            if (state.ActiveCard[j] != 0) {
                state.ActiveCard[i] = state.ActiveCard[j];
                state.ActiveCard[j] = 0;
                break;
            }
        }
    }
}

std::int16_t CalcActiveCard(const GameState& state) {
    std::int16_t count = 0;
    for (int i = 1; i <= state.CardCount; ++i)
        if (state.ActiveCard[i] != 0) ++count;
    return count;
}

void RemoveCub(GameState& state, std::int16_t cubc) {
    std::int16_t place = state.CubPlace[cubc];
    if (place == kPlaceInPool) return;
    if (place == kPlaceOnShield) {
        state.Shield = static_cast<std::int16_t>(state.Shield - state.CubValue[cubc]);
        state.CubPlace[cubc] = kPlaceInPool;
        return;
    }
    for (auto& combination : state.CardCub[place]) {
        for (auto& slot : combination) {
            if (slot == cubc) {
                slot = 0;
                state.CubPlace[cubc] = kPlaceInPool;
                return;
            }
        }
    }
}

void ReturnCub(GameState& state, std::int16_t icard) {
    for (auto& combination : state.CardCub[icard])
        combination.fill(0);
}

} // namespace game
