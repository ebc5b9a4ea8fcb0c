/*
 * Tests the dice and deck helpers, using either a scripted list of draws or a seeded source. A die
 * face comes from one draw, and a roll writes every die value whatever the count in play. The deck
 * builder puts nine distinct cards other than the core in positions 1 to 9 and the core at
 * position 10, redrawing on repeats. The last test checks that a default state is all zero until
 * setStartCounters runs.
 */
#include "game/dice.h"

#include "scripted_random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace game;
using game::test::ScriptedRandom;

// Each face is 6 × u + 1, with the fraction dropped: 0.0 gives 1, 1/6 gives 2, 0.5 gives 4 and
// 0.999999 gives 5.99… + 1, so 6. Each roll takes exactly one draw.
TEST(RollCub, OneDrawGivesTheWholePartOfSixTimesItPlusOne) {
    ScriptedRandom random({0.0, 1.0 / 6, 0.5, 0.999999});
    EXPECT_EQ(RollCub(random), 1);
    EXPECT_EQ(RollCub(random), 2);
    EXPECT_EQ(RollCub(random), 4);
    EXPECT_EQ(RollCub(random), 6);
    EXPECT_EQ(random.drawsTaken(), 4u);
}

TEST(RollCub, SeededSourceGivesEveryFaceAndNothingElse) {
    RandomSource random(42);
    std::set<int> faces;
    for (int i = 0; i < 600; ++i)
        faces.insert(RollCub(random));
    EXPECT_EQ(faces, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

// CubCount is 5, yet all ten values are written, so a roll does not stop at the dice in play; the
// draw 0.99 gives 6.
TEST(RollCubs, RollsAllTenDiceInOrderWhateverTheDiceCount) {
    GameState state;
    state.CubCount = 5;
    ScriptedRandom random({0.0, 0.2, 0.4, 0.6, 0.8, 0.99, 0.0, 0.2, 0.4, 0.6});
    RollCubs(state, random);
    const std::int16_t expected[] = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4};
    for (int d = 1; d <= kDiceTotal; ++d)
        EXPECT_EQ(state.CubValue[d], expected[d - 1]) << d;
}

// Over 2000 seeds, DeckUsed must mark exactly the nine drawn cards; positions 11 to 16 stay 0.
TEST(BuildDeck, NineDistinctCardsWithoutTheCoreThenTheCoreOverManySeeds) {
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        GameState state;
        setStartCounters(state);
        RandomSource random(seed);
        buildDeck(state, random);
        std::set<int> drawn;
        for (int i = 1; i <= 9; ++i) {
            ASSERT_GE(state.Deck[i], 1);
            ASSERT_LE(state.Deck[i], 16);
            ASSERT_NE(state.Deck[i], kCoreCard);
            drawn.insert(state.Deck[i]);
        }
        ASSERT_EQ(drawn.size(), 9u) << "seed " << seed;
        ASSERT_EQ(state.Deck[10], kCoreCard);
        for (int i = 11; i <= 16; ++i)
            ASSERT_EQ(state.Deck[i], 0);
        for (int k = 1; k <= 16; ++k)
            ASSERT_EQ(state.DeckUsed[k], drawn.count(k) ? 1 : 0);
    }
}

TEST(BuildDeck, DrawsAgainOnTheCoreAndOnCardsAlreadyTaken) {
    GameState state;
    setStartCounters(state);
    // 16 × u + 1: 0.13 gives 3 (the core), 0.0 gives 1, then 1 again, then 2, ...
    std::vector<double> draws = {0.13, 0.0, 0.0, 0.07};
    // Each draw (card − 1) / 16 gives exactly that card, and drawsTaken must equal the list's
    // length, so no draw is skipped or left over.
    for (int card = 4; card <= 10; ++card)
        draws.push_back((card - 1) / 16.0);
    ScriptedRandom random(draws);
    buildDeck(state, random);
    // The nine drawn cards in order, then the core at position 10.
    const std::int16_t expected[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 3};
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(state.Deck[i], expected[i - 1]) << i;
    EXPECT_EQ(random.drawsTaken(), draws.size());
}

// Before setStartCounters, every counter and the deepest CardCub cell are zero.
TEST(GameState, StartsAllZeroAndTheStartCountersAreTheGamesOwn) {
    GameState state;
    EXPECT_EQ(state.Lives, 0);
    EXPECT_EQ(state.DeckPos, 0);
    EXPECT_FALSE(state.GameOver);
    EXPECT_EQ(state.CardCub[16][10][3], 0);
    setStartCounters(state);
    EXPECT_EQ(state.Lives, 10);
    EXPECT_EQ(state.CubCount, 5);
    EXPECT_EQ(state.DeckPos, 1);
    EXPECT_EQ(state.MoveCount, 0);
    EXPECT_EQ(state.CardCount, 10);
}

} // namespace
