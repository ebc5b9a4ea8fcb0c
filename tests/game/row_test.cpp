/*
 * Tests the row of modules in play and the dice bookkeeping that goes with it, each on a started
 * game. setRow lays cards from position 1 on an emptied row, and row() with padded() compare the
 * whole ActiveCard array, zeros included, so a stray write at any position fails. Dealing,
 * shifting, packing and counting work on the row; removing and returning dice work on the shield,
 * the pool and module slots.
 */
#include "game/row.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace game;

GameState startedState() {
    GameState state;
    setStartCounters(state);
    // k % 6 + 1 keeps every MaxLife between 1 and 6; card 12, for one, gets 1.
    for (int k = 1; k <= kCardTotal; ++k)
        state.Cards[k].MaxLife = static_cast<std::int16_t>(k % 6 + 1);
    return state;
}

void setRow(GameState& state, const std::vector<std::int16_t>& cards) {
    state.ActiveCard.fill(0);
    for (std::size_t i = 0; i < cards.size(); ++i)
        state.ActiveCard[static_cast<int>(i) + 1] = cards[i];
}

std::vector<std::int16_t> row(const GameState& state) {
    return std::vector<std::int16_t>(state.ActiveCard.begin(), state.ActiveCard.end());
}

std::vector<std::int16_t> padded(std::vector<std::int16_t> cards) {
    cards.resize(kCardTotal, 0);
    return cards;
}

TEST(DealCard, EmptyDeckChangesNothing) {
    GameState state = startedState();
    // DeckPos 11 stands past a deck of ten, so there is nothing to deal and both the row and
    // DeckPos stay.
    state.DeckPos = 11;
    setRow(state, {7, 5});
    DealCard(state);
    EXPECT_EQ(row(state), padded({7, 5}));
    EXPECT_EQ(state.DeckPos, 11);
}

TEST(DealCard, PutsTheNextCardFirstAtFullLifeAndShiftsTheRow) {
    GameState state = startedState();
    state.Deck[4] = 12;
    state.DeckPos = 4;
    state.Cards[12].Life = -3;
    setRow(state, {7, 5});
    DealCard(state);
    EXPECT_EQ(row(state), padded({12, 7, 5}));
    EXPECT_EQ(state.Cards[12].Life, state.Cards[12].MaxLife);
    EXPECT_EQ(state.DeckPos, 5);
}

TEST(DealCard, ThreeDealsPutTheFirstDeckCardAtPositionThree) {
    GameState state = startedState();
    // Three deals end with DeckPos at 4, so dealing starts from Deck[1]; each deal pushes the
    // earlier cards on, and 11, dealt first, ends at position 3.
    for (int i = 1; i <= 3; ++i)
        state.Deck[i] = static_cast<std::int16_t>(i + 10);
    for (int i = 0; i < 3; ++i)
        DealCard(state);
    EXPECT_EQ(row(state), padded({13, 12, 11}));
    EXPECT_EQ(state.DeckPos, 4);
}

TEST(ShiftCart, OverwritesWhateverStoodAtTheLastPositionInPlay) {
    GameState state = startedState();
    // Eleven cards fill positions 1 to 11. Afterwards 10 from position 9 stands at 10, card 11
    // that held position 10 is gone, 12 at position 11 is untouched and position 1 is empty: the
    // shift reaches position 10 only.
    setRow(state, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    ShiftCart(state);
    EXPECT_EQ(row(state), padded({0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 12}));
}

struct ZipCase {
    std::vector<std::int16_t> before, after;
};

void PrintTo(const ZipCase& c, std::ostream* os) {
    for (std::int16_t card : c.before)
        *os << card << ' ';
}

class ZipRow : public testing::TestWithParam<ZipCase> {};

TEST_P(ZipRow, PacksTowardsPositionOneKeepingTheOrder) {
    GameState state = startedState();
    setRow(state, GetParam().before);
    Zip(state);
    EXPECT_EQ(row(state), padded(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(Rows, ZipRow,
                         testing::Values(ZipCase{{0, 5, 0, 7, 9}, {5, 7, 9}}, ZipCase{{4, 5, 6}, {4, 5, 6}},
                                         ZipCase{{}, {}}, ZipCase{{0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, {3}},
                                         ZipCase{{1, 0, 0, 2, 0, 4}, {1, 2, 4}}));

TEST(Zip, MovesNothingButTheRow) {
    GameState state = startedState();
    setRow(state, {0, 5});
    // Card 5 moves from position 2 to 1, yet die 4 stays in position 2's slot and die place 2
    // stays: Zip moves card numbers only.
    state.CardCub[2][1][1] = 4;
    state.CubPlace[4] = 2;
    Zip(state);
    EXPECT_EQ(state.CardCub[2][1][1], 4);
    EXPECT_EQ(state.CardCub[1][1][1], 0);
    EXPECT_EQ(state.CubPlace[4], 2);
}

TEST(CalcActiveCard, CountsTheModulesInPlay) {
    struct Case {
        std::vector<std::int16_t> cards;
        int count;
    };
    // {1, 0, 4} gives 2 because empty positions are skipped; card 7 alone at position 11 gives 0,
    // so only positions 1 to 10 count.
    for (const Case& c :
         {Case{{1, 2, 4}, 3}, Case{{1, 0, 4}, 2}, Case{{}, 0}, Case{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, 0}}) {
        GameState state = startedState();
        setRow(state, c.cards);
        EXPECT_EQ(CalcActiveCard(state), c.count);
    }
}

TEST(RemoveCub, DieOnTheShieldLowersItByTheFaceAndGoesToThePool) {
    GameState state = startedState();
    state.CubValue[2] = 5;
    state.CubPlace[2] = kPlaceOnShield;
    state.Shield = 9;
    RemoveCub(state, 2);
    EXPECT_EQ(state.Shield, 4);
    EXPECT_EQ(state.CubPlace[2], kPlaceInPool);
}

TEST(RemoveCub, DieInThePoolChangesNothing) {
    GameState state = startedState();
    state.Shield = 3;
    state.CardCub[1][1][1] = 2;
    // Die 2 is also written into a module slot, yet with its place in the pool RemoveCub leaves
    // that slot and the shield alone.
    RemoveCub(state, 2);
    EXPECT_EQ(state.Shield, 3);
    EXPECT_EQ(state.CardCub[1][1][1], 2);
    EXPECT_EQ(state.CubPlace[2], kPlaceInPool);
}

TEST(RemoveCub, DieOnAModuleFreesItsSlot) {
    GameState state = startedState();
    state.CardCub[3][7][2] = 6;
    state.CardCub[3][7][1] = 1;
    state.CubPlace[6] = 3;
    RemoveCub(state, 6);
    EXPECT_EQ(state.CardCub[3][7][2], 0);
    EXPECT_EQ(state.CardCub[3][7][1], 1);
    EXPECT_EQ(state.CubPlace[6], kPlaceInPool);
}

TEST(RemoveCub, DieWhoseSlotsWereFreedKeepsItsPlace) {
    GameState state = startedState();
    // No slot of position 3 holds die 6, and its place stays 3: the place changes only with a
    // freed slot.
    state.CubPlace[6] = 3;
    RemoveCub(state, 6);
    EXPECT_EQ(state.CubPlace[6], 3);
}

TEST(ReturnCub, FreesAllThirtySlotsAndLeavesTheDicePlaces) {
    GameState state = startedState();
    state.Cards[9].Slots = 1;
    setRow(state, {9});
    // The card has one slot, yet all ten combinations of three slots at position 1 are filled and
    // must all be cleared.
    for (auto& combination : state.CardCub[1])
        combination.fill(4);
    state.CardCub[2][1][1] = 5;
    state.CubPlace[4] = 1;
    ReturnCub(state, 1);
    for (const auto& combination : state.CardCub[1])
        for (std::int16_t slot : combination)
            EXPECT_EQ(slot, 0);
    EXPECT_EQ(state.CardCub[2][1][1], 5);
    EXPECT_EQ(state.CubPlace[4], 1);
}

} // namespace
