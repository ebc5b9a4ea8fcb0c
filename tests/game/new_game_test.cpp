// A new game: the start counters, the deck shuffled from the random source
// and nothing else drawn, a shield of four and three modules dealt, on a
// state that is fresh whatever it held before.

#include "game/new_game.h"
#include "tests/game/scripted_random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace game {
namespace {

using test::ScriptedRandom;

// Cards whose lives tell them apart; none at full life yet, so that the
// dealt ones show.
CardTable testCards() {
    CardTable cards;
    for (std::int16_t k = 1; k <= kCardTotal; ++k) {
        cards[k].Name = "card " + std::to_string(k);
        cards[k].MaxLife = static_cast<std::int16_t>(k + 1);
        cards[k].Life = 0;
    }
    return cards;
}

struct NewGameCase {
    const char* name;
    std::vector<double> draws;         // 16 × u + 1 is the card drawn
    std::array<std::int16_t, 10> deck; // the core card last
};

void PrintTo(const NewGameCase& c, std::ostream* os) {
    *os << c.name;
}

// Every card from 1 up but the core, each by its own draw.
std::vector<double> drawsFor(std::initializer_list<int> cards) {
    std::vector<double> draws;
    for (int card : cards)
        draws.push_back((card - 1) / 16.0);
    return draws;
}

const NewGameCase kCases[] = {
    {"CardsInOrder", drawsFor({1, 2, 4, 5, 6, 7, 8, 9, 10}), {1, 2, 4, 5, 6, 7, 8, 9, 10, kCoreCard}},
    {"HighestCardsFirst",
     drawsFor({16, 15, 14, 13, 12, 11, 10, 9, 8}),
     {16, 15, 14, 13, 12, 11, 10, 9, 8, kCoreCard}},
    {"DrawsAgainOnTheCoreAndOnATakenCard",
     {0.13, 0.0, 0.0, 0.07, 3 / 16.0, 4 / 16.0, 5 / 16.0, 6 / 16.0, 7 / 16.0, 8 / 16.0, 9 / 16.0},
     {1, 2, 4, 5, 6, 7, 8, 9, 10, kCoreCard}},
};

// The whole state a new game on `cards` with deck `deck` must be.
GameState expectedGame(const CardTable& cards, const std::array<std::int16_t, 10>& deck) {
    GameState s;
    s.Cards = cards;
    s.CardCount = 10;
    for (int i = 1; i <= 10; ++i)
        s.Deck[i] = deck[i - 1];
    for (int i = 1; i <= 9; ++i)
        s.DeckUsed[deck[i - 1]] = 1;
    // Three deals: the first deck card ends at position 3, the third at 1.
    for (int position = 1; position <= kFirstDeal; ++position) {
        const std::int16_t card = deck[kFirstDeal - position];
        s.ActiveCard[position] = card;
        s.Cards[card].Life = s.Cards[card].MaxLife;
    }
    s.DeckPos = 4;
    s.Lives = 10;
    s.CubCount = 5;
    s.ShieldMax = 4;
    return s;
}

// A state in the middle of a game, with something in every kind of field.
GameState playedGame() {
    GameState s;
    s.Cards = testCards();
    s.Cards[5].Life = 1;
    s.CardCount = 12;
    s.Deck.fill(7);
    s.DeckUsed.fill(1);
    s.DeckPos = 9;
    s.ActiveCard.fill(2);
    s.CubValue.fill(6);
    s.CubPlace[1] = kPlaceOnShield;
    s.CardCub[2][3][1] = 4;
    s.CubMod[3] = kDieRerolled;
    s.ChosenCub = 2;
    s.CubChosen = true;
    s.Lives = 3;
    s.Shield = 2;
    s.ShieldMax = 1;
    s.ShieldCut = true;
    s.CubCount = 8;
    s.BlockedCubs = 1;
    s.Rerolls = 1;
    s.Corrects = 2;
    s.Razum = 6;
    s.Power = 4;
    s.MoveCount = 14;
    s.Won = 1;
    s.GameOver = true;
    s.CardWidth = 250;
    return s;
}

class NewGame : public testing::TestWithParam<NewGameCase> {};

TEST_P(NewGame, ShufflesTheDeckFromItsDrawsOnlyAndDealsThreeOnAFreshState) {
    const NewGameCase& c = GetParam();
    const CardTable cards = testCards();
    ScriptedRandom random(c.draws);
    GameState state;
    newGame(state, cards, random);
    EXPECT_EQ(random.drawsTaken(), c.draws.size());
    EXPECT_TRUE(state == expectedGame(cards, c.deck));
    EXPECT_EQ(state.Deck[1], c.deck[0]);
    EXPECT_EQ(state.ActiveCard[1], c.deck[2]);
}

TEST_P(NewGame, AGameAlreadyPlayedStartsOverAsAFreshOne) {
    const NewGameCase& c = GetParam();
    const CardTable cards = testCards();
    ScriptedRandom random(c.draws);
    GameState state = playedGame();
    newGame(state, cards, random);
    EXPECT_EQ(random.drawsTaken(), c.draws.size());
    EXPECT_TRUE(state == expectedGame(cards, c.deck));
}

TEST(NewGameOnTheStatesOwnTable, KeepsTheTable) {
    const NewGameCase& c = kCases[0];
    ScriptedRandom random(c.draws);
    GameState state;
    state.Cards = testCards();
    newGame(state, state.Cards, random);
    EXPECT_TRUE(state == expectedGame(testCards(), c.deck));
}

INSTANTIATE_TEST_SUITE_P(Decks, NewGame, testing::ValuesIn(kCases),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace game
