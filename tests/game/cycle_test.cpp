/*
 * Checks how a card steps through its Cycle text. Each stepCycle first moves CyclePos forward one
 * character, wrapping to 0 after the last, then reads the character there. '1' passes Effect1 to
 * the callback, '2' passes Effect2, and any other character calls it with "" or not at all, which
 * stepTimes records the same way. Positions count characters, not bytes. nextCyclePos gives the
 * next position without storing it.
 */
#include "game/cycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace game;

GameState stateWithCycle(const std::string& cycle) {
    GameState state;
    // Card 5 gets two different effect codes so each step shows which digit fired.
    CardRec& card = state.Cards[5];
    card.Cycle = cycle;
    card.Effect1 = "D1";
    card.Effect2 = "H";
    return state;
}

// Steps card 5 `steps` times; returns the code of each step ("" for a rest)
// and the CyclePos after it.
std::vector<std::pair<std::string, int>> stepTimes(GameState& state, int steps) {
    std::vector<std::pair<std::string, int>> seen;
    for (int i = 0; i < steps; ++i) {
        std::string code;
        // code stays "" when the callback is not called or is called with "".
        stepCycle(state, 5, [&](const std::string& c) { code = c; });
        seen.emplace_back(code, state.Cards[5].CyclePos);
    }
    return seen;
}

TEST(StepCycle, FirstStepsOf0121) {
    GameState state = stateWithCycle("0121");
    // From position 0 each step moves first: to 1 and '1' (D1), to 2 and '2' (H), to 3 and '1',
    // then wraps to 0 and '0', a rest.
    std::vector<std::pair<std::string, int>> expected = {{"D1", 1}, {"H", 2}, {"D1", 3}, {"", 0}, {"D1", 1}};
    EXPECT_EQ(stepTimes(state, 5), expected);
}

TEST(StepCycle, EmptyCycleNeverActsAndStaysAtZero) {
    GameState state = stateWithCycle("");
    // With no characters there is nothing to wrap through, so the position stays 0 and no step
    // acts.
    std::vector<std::pair<std::string, int>> expected(3, {"", 0});
    EXPECT_EQ(stepTimes(state, 3), expected);
}

TEST(StepCycle, OneCharacterCycleTakesThatStepEveryTime) {
    GameState state = stateWithCycle("2");
    // A single character wraps from 0 back to 0, so every step reads '2'.
    std::vector<std::pair<std::string, int>> expected(3, {"H", 0});
    EXPECT_EQ(stepTimes(state, 3), expected);
}

TEST(StepCycle, CharactersOtherThanOneAndTwoRest) {
    GameState state = stateWithCycle("1я x");
    // "я" counts as one position, so the cycle has four: 'я', ' ' and 'x' rest at 1, 2 and 3. The
    // fourth step wraps to 0 and reads '1'.
    std::vector<std::pair<std::string, int>> expected = {{"", 1}, {"", 2}, {"", 3}, {"D1", 0}};
    EXPECT_EQ(stepTimes(state, 4), expected);
}

TEST(StepCycle, StoresThePositionFoundBeforeTheEffect) {
    GameState state = stateWithCycle("0121");
    int nested = 0;
    // The effect makes the same card step again, as a chain of neighbours can.
    std::function<void(const std::string&)> effect = [&](const std::string&) {
        // Only the first call steps again, so the effect runs exactly twice.
        if (nested++ == 0) stepCycle(state, 5, effect);
    };
    stepCycle(state, 5, effect);
    EXPECT_EQ(nested, 2);
    // The card ends at 1, the position the outer step found before its effect ran, not where the
    // nested step left it.
    EXPECT_EQ(state.Cards[5].CyclePos, 1);
}

TEST(NextCyclePos, WrapsAfterTheLastCharacterWithoutStepping) {
    GameState state = stateWithCycle("012");
    state.Cards[5].CyclePos = 2;
    // For "012", position 2 is the last character, so the next is 0.
    EXPECT_EQ(nextCyclePos(state.Cards[5]), 0);
    state.Cards[5].CyclePos = 0;
    EXPECT_EQ(nextCyclePos(state.Cards[5]), 1);
    // Only a value is returned; CyclePos is unchanged.
    EXPECT_EQ(state.Cards[5].CyclePos, 0);
}

} // namespace
