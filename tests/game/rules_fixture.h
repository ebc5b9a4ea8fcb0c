#pragma once
// Small game states for the rules' tests: cards made in the test, modules put
// straight into the row, dice laid straight into slots, and the rules on a
// started game with a recorder for the window.

#include "game/game_state.h"
#include "game/rules.h"
#include "tests/game/recording_view.h"
#include "tests/game/scripted_random.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace game::test {

inline CardRec makeCard(std::string name, std::int16_t slots, std::int16_t maxLife, std::string pattern,
                        std::string cycle = "", std::string effect1 = "", std::string effect2 = "",
                        std::string final = "") {
    CardRec card;
    card.Name = std::move(name);
    card.Slots = slots;
    card.MaxLife = maxLife;
    card.Pattern = std::move(pattern);
    card.Cycle = std::move(cycle);
    card.Effect1 = std::move(effect1);
    card.Effect2 = std::move(effect2);
    card.Final = std::move(final);
    card.Life = maxLife;
    return card;
}

// The counters of a game that has started: 10 lives, 5 dice, a deck of 10,
// a shield of 4, 3 rerolls and corrections, turn 1; nothing dealt.
inline GameState startedState() {
    GameState state;
    setStartCounters(state);
    state.ShieldMax = kShieldDice;
    state.Rerolls = 3;
    state.Corrects = 3;
    state.MoveCount = 1;
    for (int d = 1; d <= kDiceTotal; ++d)
        state.CubValue[d] = 1;
    return state;
}

// A started game, a recorder for the window and the rules on them, with a
// random source whose draws the test lists; with none listed, any draw fails
// the test.
struct RulesTable {
    explicit RulesTable(std::vector<double> draws = {}) : random(std::move(draws)) {}

    GameState state = startedState();
    RecordingView view;
    ScriptedRandom random;
    Rules rules{state, view, random};
};

// Card `number` takes `card` and stands at row `position` at the life the
// card holds; positions up to `position` count as dealt.
inline void putModule(GameState& state, std::int16_t position, std::int16_t number, CardRec card) {
    state.Cards[number] = std::move(card);
    state.ActiveCard[position] = number;
    if (state.DeckPos <= position) state.DeckPos = static_cast<std::int16_t>(position + 1);
}

// Die `die` shows `face` and lies in one slot of the module at `position`.
inline void layDie(GameState& state, std::int16_t die, std::int16_t face, std::int16_t position,
                   std::int16_t combination, std::int16_t slot) {
    state.CubValue[die] = face;
    state.CubPlace[die] = position;
    state.CardCub[position][combination][slot] = die;
}

} // namespace game::test
