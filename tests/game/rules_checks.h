#pragma once
// Checks shared by the tests of the turn and of the dice actions: a whole
// game state compared at once, and the recorded calls reduced to what the
// caller decides, so that a test states the order of the steps it owns.

#include "game/game_state.h"

#include <string>
#include <tuple>
#include <vector>

namespace game::test {

// Every element of a game state, so that two states compare whole.
inline auto stateFields(const GameState& s) {
    return std::tie(s.Cards, s.CardCount, s.Deck, s.DeckUsed, s.DeckPos, s.ActiveCard, s.CubValue, s.CubPlace,
                    s.CardCub, s.CubMod, s.ChosenCub, s.CubChosen, s.Lives, s.Shield, s.ShieldMax,
                    s.ShieldCut, s.CubCount, s.BlockedCubs, s.Rerolls, s.Corrects, s.Razum, s.Power,
                    s.MoveCount, s.Won, s.GameOver, s.CardWidth);
}

inline bool sameState(const GameState& a, const GameState& b) {
    return stateFields(a) == stateFields(b);
}

// The calls with the turn button's left out (tests check it on its own), a
// run of hit-label writes for one position kept as its last write (the label
// shows only that), and a run of forecast-label writes kept as "forecast".
inline std::vector<std::string> callShape(const std::vector<std::string>& calls) {
    auto hitPosition = [](const std::string& call) {
        if (call.rfind("hit ", 0) != 0) return std::string();
        return call.substr(0, call.find(' ', 4));
    };
    std::vector<std::string> shape;
    for (const std::string& call : calls) {
        if (call.rfind("turnButton ", 0) == 0) continue;
        if (call.rfind("forecast", 0) == 0) {
            if (shape.empty() || shape.back() != "forecast") shape.push_back("forecast");
            continue;
        }
        std::string position = hitPosition(call);
        if (!position.empty() && !shape.empty() && hitPosition(shape.back()) == position) {
            shape.back() = call;
            continue;
        }
        shape.push_back(call);
    }
    return shape;
}

} // namespace game::test
