// The turn cycle: the closing phase in its order, the core's turn, the start
// of a player turn, blocked dice, the shield limit, the end of the game and
// the guard that holds input off while a turn closes.

#include "game/rules.h"
#include "tests/game/recording_view.h"
#include "tests/game/rules_checks.h"
#include "tests/game/rules_fixture.h"
#include "tests/game/scripted_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace game;
using namespace game::test;

// The end-screen texts compared with endScreens; the loss text's CR LF and the blank after it must
// match exactly.
const std::string kWinText = "Вы разрушили ядро машины и победили!";
const std::string kLossText = "Искусственный интеллект победил.\r\n Вы проиграли!";

// Ten draws for the ten dice of a new turn, and the faces they give.
const std::vector<double> kTurnDraws = {0.0, 0.1, 0.2, 0.34, 0.5, 0.67, 0.84, 0.99, 0.0, 0.5};
const std::vector<std::int16_t> kTurnFaces = {1, 1, 2, 3, 4, 5, 6, 6, 1, 4};

// Cards that never score and never act fill the deck entries a test has not
// set, with the core card last. They take the card numbers 8 to 16.
void fillQuietDeck(GameState& state) {
    // Entries 1 to CardCount - 1 are visited; entry 1 gets card kCardTotal and each later entry
    // one less.
    for (int i = 1; i < state.CardCount; ++i) {
        // An entry a test has already set keeps its card, so a test makes its own deal before
        // calling this.
        if (state.Deck[i] != 0) continue;
        auto card = static_cast<std::int16_t>(kCardTotal + 1 - i);
        state.Deck[i] = card;
        state.Cards[card] = makeCard("Пустышка", 1, 2, "");
    }
    // The last entry becomes the core card whatever it held.
    state.Deck[state.CardCount] = kCoreCard;
    // A core card that a test has already defined, as the end-of-game tests do, is kept.
    if (state.Cards[kCoreCard].Name.empty()) state.Cards[kCoreCard] = makeCard("Ядро", 2, 6, "");
}

// The draws of `turns` new turns' dice.
std::vector<double> turnDraws(int turns) {
    std::vector<double> draws;
    for (int turn = 0; turn < turns; ++turn)
        draws.insert(draws.end(), kTurnDraws.begin(), kTurnDraws.end());
    return draws;
}

// A game in a player turn, a recorder for the window, and draws for the
// dice of a few new turns, each turn's giving the faces of kTurnFaces.
struct Table : RulesTable {
    // Thirty draws, enough for three new turns of ten dice each.
    Table() : RulesTable(turnDraws(3)) {}

    // Keeps the value of `counter` at every pause.
    void watchAtPauses(const std::int16_t& counter) {
        // The lambda holds `counter` by reference, so each pause records the value at that moment.
        // It replaces any earlier onPause.
        view.onPause = [this, &counter] { atPauses.push_back(counter); };
    }

    std::vector<std::int16_t> atPauses;
};

// Copies every entry of CubValue, so comparing it with the ten faces of kTurnFaces also checks
// that there are exactly ten.
std::vector<std::int16_t> faces(const GameState& state) {
    return std::vector<std::int16_t>(state.CubValue.begin(), state.CubValue.end());
}

// The first `positions` entries of ActiveCard, taken from its front.
std::vector<std::int16_t> row(const GameState& state, int positions) {
    return std::vector<std::int16_t>(state.ActiveCard.begin(), state.ActiveCard.begin() + positions);
}

// The labels the ten rolls of a new turn leave in callShape's output, positions 1 to 10 in order.
std::vector<std::string> newTurnHitLabels() {
    std::vector<std::string> calls;
    for (int position = 1; position <= 10; ++position)
        calls.push_back("hit " + std::to_string(position) + " ");
    return calls;
}

// Gives calls.size() when the call is absent, so in EXPECT_LT an absent call counts as later than
// any present one.
std::ptrdiff_t firstIndex(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) - calls.begin();
}

// Gives -1 when absent. Otherwise it turns the reverse position into a forward index: for {a, b,
// a} the last a is found at rbegin, and rend - found - 1 = 3 - 0 - 1 = 2.
std::ptrdiff_t lastIndex(const std::vector<std::string>& calls, const std::string& call) {
    auto found = std::find(calls.rbegin(), calls.rend(), call);
    return found == calls.rend() ? -1 : calls.rend() - found - 1;
}

bool anyCallStartsWith(const std::vector<std::string>& calls, const std::string& prefix) {
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    return std::any_of(calls.begin(), calls.end(),
                       [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
}

// True only when every die is back in the pool with no modifier and every die slot of every
// combination at every position is zero.
bool noDieLaid(const GameState& state) {
    for (int d = 1; d <= kDiceTotal; ++d)
        if (state.CubPlace[d] != kPlaceInPool || state.CubMod[d] != 0) return false;
    for (const auto& position : state.CardCub)
        for (const auto& combination : position)
            for (std::int16_t die : combination)
                if (die != 0) return false;
    return true;
}

TEST(ClosingPhase, RunsAttackGiveBackCoreTurnDealWithholdingShieldLimitAndNextTurnInOrder) {
    Table t;
    putModule(t.state, 1, 1, makeCard("Глушилка", 1, 5, "x>0", "01", "L"));
    putModule(t.state, 2, 2, makeCard("Ограничитель", 1, 3, "x<1", "01", "H"));
    t.state.Deck[3] = 4;
    t.state.Cards[4] = makeCard("Новичок", 1, 2, "", "01", "D2");
    fillQuietDeck(t.state);
    // Nine dice with three blocked: the give-back would reach twelve but stops at ten.
    t.state.CubCount = 9;
    t.state.BlockedCubs = 3;
    layDie(t.state, 1, 4, 1, 1, 1);
    // Die 2 stands on the shield with face 3 and Shield is 3, so the next turn must clear both.
    t.state.CubValue[2] = 3;
    t.state.CubPlace[2] = kPlaceOnShield;
    t.state.Shield = 3;
    // Records CubCount at each of the four pauses, two of the attack and two of the core's turn.
    t.watchAtPauses(t.state.CubCount);

    ASSERT_TRUE(t.rules.closingPhase());

    std::vector<std::string> expected = {
        "Cleardtext",
        // The attack, one module after the other.
        "hit 1  1", "Dtext 65280 Глушилка: -1 урона", "ShowBoard", "ShowActiveCard 1 65280", "Pause 500",
        "hit 2 ", "ShowBoard", "ShowActiveCard 2 65280", "Pause 500",
        // The core's turn.
        "Dtext 65535 1 кубик заблокирован!", "ShowBoard", "ShowActiveCard 1 255", "Pause 500",
        "Dtext 65535 Щит ограничен до 1 кубика на этот ход!", "ShowBoard", "ShowActiveCard 2 255",
        "Pause 500", "hideActiveCard",
        // The next player turn.
        "forecast", "Dtext 16777215 ХОД 2"};
    for (const std::string& call : newTurnHitLabels())
        expected.push_back(call);
    expected.push_back("ShowBoard");
    EXPECT_EQ(callShape(t.view.calls), expected);

    // The give-back stops at ten before the core's turn; the block of this
    // core turn is withheld after it.
    EXPECT_EQ(t.atPauses, (std::vector<std::int16_t>{9, 9, 10, 10}));
    // Ten given back, less the one die blocked in this core turn, leaves nine; BlockedCubs keeps
    // that one for the next give-back.
    EXPECT_EQ(t.state.CubCount, 9);
    EXPECT_EQ(t.state.BlockedCubs, 1);
    // The shield limit set in the core turn holds ShieldMax at one for the coming player turn.
    EXPECT_EQ(t.state.ShieldMax, 1);
    EXPECT_FALSE(t.state.ShieldCut);
    EXPECT_EQ(row(t.state, 4), (std::vector<std::int16_t>{4, 1, 2, 0}));
    // Dealing one card moves DeckPos from 3 to 4; the win test shows that it stays at 3 when no
    // deal runs.
    EXPECT_EQ(t.state.DeckPos, 4);
    EXPECT_EQ(t.state.MoveCount, 2);
    EXPECT_EQ(t.state.Cards[1].Life, 4);
    // Both modules stepped their cycle once, to CyclePos 1.
    EXPECT_EQ(t.state.Cards[1].CyclePos, 1);
    EXPECT_EQ(t.state.Cards[2].CyclePos, 1);
    EXPECT_EQ(t.state.Shield, 0);
    EXPECT_TRUE(noDieLaid(t.state));
    // Ten draws: the new turn rolled all ten dice, and nothing else drew.
    EXPECT_EQ(t.random.drawsTaken(), 10u);
    EXPECT_EQ(faces(t.state), kTurnFaces);
    // The forecast is worked out for the row as the deal left it.
    EXPECT_EQ(t.view.forecastText[1], " 2");
    EXPECT_EQ(t.view.forecastColour[1], kRed);
    EXPECT_EQ(t.view.forecastText[2], " 0");
    EXPECT_EQ(t.view.forecastColour[2], kWhite);
    EXPECT_EQ(t.view.forecastText[4], "");
    std::vector<RecordingView::LogLine> log = {{"Глушилка: -1 урона", kGreen},
                                               {"1 кубик заблокирован!", kYellow},
                                               {"Щит ограничен до 1 кубика на этот ход!", kYellow},
                                               {"ХОД 2", kWhite}};
    EXPECT_EQ(t.view.log, log);
    EXPECT_TRUE(t.view.turnButtonEnabled);
    // The guard is off again once the closing phase has returned.
    EXPECT_FALSE(t.rules.closing());
}

TEST(ClosingPhase, EmptiesTheLogBeforeTheAttack) {
    Table t;
    fillQuietDeck(t.state);
    // Two lines logged before the closing phase; neither may remain afterwards.
    t.view.Dtext("AI угрожает миру! Пора с ним разобраться!", kWhite);
    t.view.Dtext("ХОД 1", kWhite);

    ASSERT_TRUE(t.rules.closingPhase());

    EXPECT_EQ(t.view.log, (std::vector<RecordingView::LogLine>{{"ХОД 2", kWhite}}));
}

TEST(ClosingPhase, GivesBackTheBlockedDiceUpToTen) {
    struct Case {
        const char* what;
        std::int16_t cubCount;
        std::int16_t blocked;
        std::int16_t expected;
    };
    // 3 + 2 = 5; 9 + 3 stops at 10; 10 + 0 stays 10; in the last case -1 + 6 = 5.
    const Case cases[] = {
        {"two blocked dice come back", 3, 2, 5},
        {"the give-back stops at ten", 9, 3, 10},
        {"nothing blocked", 10, 0, 10},
        {"more blocks than dice: no die in play, the turn still closes", -1, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        fillQuietDeck(t.state);
        t.state.CubCount = c.cubCount;
        t.state.BlockedCubs = c.blocked;

        EXPECT_TRUE(t.rules.closingPhase());

        EXPECT_EQ(t.state.CubCount, c.expected);
        EXPECT_EQ(t.state.BlockedCubs, 0);
        EXPECT_EQ(t.state.MoveCount, 2);
    }
}

TEST(ClosingPhase, TwoBlocksLeaveThreeOfFiveDiceForOneTurn) {
    Table t;
    putModule(t.state, 1, 1, makeCard("Блокатор", 1, 3, "", "01", "L"));
    putModule(t.state, 2, 2, makeCard("Замок", 1, 3, "", "01", "L"));
    fillQuietDeck(t.state);

    // Each blocker takes one die: five less two leaves three, with one yellow line per block.
    ASSERT_TRUE(t.rules.closingPhase());
    EXPECT_EQ(t.state.CubCount, 3);
    EXPECT_EQ(t.state.BlockedCubs, 2);
    EXPECT_EQ(std::count(t.view.log.begin(), t.view.log.end(),
                         RecordingView::LogLine{"1 кубик заблокирован!", kYellow}),
              2);

    // Both blockers rest in the next core turn.
    ASSERT_TRUE(t.rules.closingPhase());
    // Three plus the two given back makes five again.
    EXPECT_EQ(t.state.CubCount, 5);
    EXPECT_EQ(t.state.BlockedCubs, 0);
}

TEST(ClosingPhase, TenDiceWithTwoBlockedAndTwoDestructionsGiveTenThenNineAfterABlock) {
    Table t;
    putModule(t.state, 1, 1, makeCard("Хрупкий", 1, 1, "x>0"));
    putModule(t.state, 2, 2, makeCard("Ломкий", 1, 1, "x>0"));
    putModule(t.state, 3, 4, makeCard("Блокатор", 1, 3, "", "01", "L"));
    fillQuietDeck(t.state);
    // Eight dice with two blocked, and dice laid on both modules that the attack destroys.
    t.state.CubCount = 8;
    t.state.BlockedCubs = 2;
    layDie(t.state, 1, 3, 1, 1, 1);
    layDie(t.state, 2, 5, 2, 1, 1);
    t.watchAtPauses(t.state.CubCount);

    ASSERT_TRUE(t.rules.closingPhase());

    // Three pauses of the attack, one of the core's turn over the packed row.
    EXPECT_EQ(t.atPauses, (std::vector<std::int16_t>{9, 10, 10, 10}));
    // Ten less the blocker's one die gives nine, with that one die left blocked.
    EXPECT_EQ(t.state.CubCount, 9);
    EXPECT_EQ(t.state.BlockedCubs, 1);
}

TEST(ClosingPhase, AShieldLimitHoldsForTheNextTurnOnly) {
    Table t;
    putModule(t.state, 1, 1, makeCard("Щитолом", 1, 3, "", "01", "H"));
    fillQuietDeck(t.state);
    t.watchAtPauses(t.state.ShieldMax);

    ASSERT_TRUE(t.rules.closingPhase());
    // The limit is not yet in force at either pause of this closing phase; it takes effect once
    // the phase returns.
    EXPECT_EQ(t.atPauses, (std::vector<std::int16_t>{4, 4}));
    EXPECT_EQ(t.state.ShieldMax, 1);
    EXPECT_FALSE(t.state.ShieldCut);

    // A second closing phase brings ShieldMax back to four, since the limit covered one turn.
    ASSERT_TRUE(t.rules.closingPhase());
    EXPECT_EQ(t.state.ShieldMax, 4);
    EXPECT_FALSE(t.state.ShieldCut);
}

TEST(ClosingPhase, ShieldDiceAbsorbTheCoreTurnAndLeaveAtTheNextTurn) {
    Table t;
    putModule(t.state, 1, 1, makeCard("Пушка", 1, 3, "", "01", "D3"));
    fillQuietDeck(t.state);
    // Two shield dice of face 2, with Shield at 4.
    for (std::int16_t die : {1, 2}) {
        t.state.CubValue[die] = 2;
        t.state.CubPlace[die] = kPlaceOnShield;
    }
    t.state.Shield = 4;
    t.watchAtPauses(t.state.Shield);

    ASSERT_TRUE(t.rules.closingPhase());

    // The core turn's hit of 3 leaves 4 - 3 = 1 on the shield, so no life is lost and Lives stays
    // at 10.
    EXPECT_EQ(t.atPauses, (std::vector<std::int16_t>{4, 1}));
    EXPECT_EQ(t.state.Lives, 10);
    EXPECT_EQ(t.state.Shield, 0);
    EXPECT_TRUE(noDieLaid(t.state));
}

TEST(CoreTurn, EveryModuleStepsWithARedrawARedLineAndAPause) {
    struct Case {
        const char* what;
        std::vector<std::int16_t> row;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"three modules",
         {1, 2, 4},
         {"ShowBoard", "ShowActiveCard 1 255", "Pause 500", "ShowBoard", "ShowActiveCard 2 255", "Pause 500",
          "ShowBoard", "ShowActiveCard 3 255", "Pause 500", "hideActiveCard"}},
        {"an empty position is skipped",
         {1, 0, 4},
         {"ShowBoard", "ShowActiveCard 1 255", "Pause 500", "ShowBoard", "ShowActiveCard 3 255", "Pause 500",
          "hideActiveCard"}},
        {"an empty row", {}, {"hideActiveCard"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        // Row entry i goes to position i + 1; a zero entry leaves that position empty.
        for (std::size_t i = 0; i < c.row.size(); ++i) {
            auto position = static_cast<std::int16_t>(i + 1);
            if (c.row[i] != 0) putModule(t.state, position, c.row[i], makeCard("Модуль", 1, 2, "", "00"));
        }

        // AI runs the core's turn on its own, so no log clearing, attack or turn header appears in
        // the calls.
        t.rules.AI();

        // Raw calls rather than callShape, so every argument is compared as written.
        EXPECT_EQ(t.view.calls, c.expected);
        // Each module in the row stepped its cycle once.
        for (std::int16_t card : c.row) {
            if (card != 0) {
                EXPECT_EQ(t.state.Cards[card].CyclePos, 1);
            }
        }
    }
}

TEST(NewMovePl, ClearsThePlacementWritesTheForecastThenTheHeaderAndRollsAllDice) {
    Table t;
    // From turn 0, the new turn's header reads turn 1.
    t.state.MoveCount = 0;
    putModule(t.state, 1, 1, makeCard("Турель", 2, 3, "x>4", "01", "D2"));
    putModule(t.state, 2, 2, makeCard("Сканер", 1, 2, "5/6"));
    // A die laid with a modifier, another on the shield with one, and a chosen die: the new turn
    // must clear the first two and keep the choice.
    layDie(t.state, 1, 5, 1, 1, 1);
    t.state.CubMod[1] = 2;
    t.state.CubValue[2] = 5;
    t.state.CubPlace[2] = kPlaceOnShield;
    t.state.CubMod[2] = 1;
    t.state.Shield = 5;
    // The new turn resets both Rerolls and Corrects to three.
    t.state.Rerolls = 0;
    t.state.Corrects = 1;
    t.state.ChosenCub = 4;
    t.state.CubChosen = true;
    t.state.ShieldMax = 1;
    t.state.BlockedCubs = 2;

    t.rules.NewMovePl();

    std::vector<std::string> expected = {"forecast", "Dtext 16777215 ХОД 1"};
    for (const std::string& call : newTurnHitLabels())
        expected.push_back(call);
    EXPECT_EQ(callShape(t.view.calls), expected);
    EXPECT_EQ(t.view.log, (std::vector<RecordingView::LogLine>{{std::string("ХОД") + " 1", kWhite}}));
    // The forecast follows the clearing, so it is worked out for a row with no die laid on it.
    EXPECT_EQ(t.view.forecastText[1], " 2");
    EXPECT_EQ(t.view.forecastColour[1], kRed);
    EXPECT_EQ(t.view.forecastText[2], " 0");
    EXPECT_EQ(t.view.forecastColour[2], kWhite);
    EXPECT_EQ(t.view.forecastText[3], "");

    EXPECT_TRUE(noDieLaid(t.state));
    EXPECT_EQ(t.state.MoveCount, 1);
    EXPECT_EQ(t.state.Shield, 0);
    EXPECT_EQ(t.state.Rerolls, 3);
    EXPECT_EQ(t.state.Corrects, 3);
    EXPECT_EQ(t.random.drawsTaken(), 10u);
    EXPECT_EQ(faces(t.state), kTurnFaces);
    // The selection, the dice count, the shield limit and the blocks stay.
    EXPECT_EQ(t.state.ChosenCub, 4);
    EXPECT_TRUE(t.state.CubChosen);
    EXPECT_EQ(t.state.CubCount, 5);
    EXPECT_EQ(t.state.ShieldMax, 1);
    EXPECT_EQ(t.state.BlockedCubs, 2);
}

TEST(EndOfGame, AWinInTurnSevenEndsTheClosingPhaseWithoutACoreTurn) {
    Table t;
    t.state.MoveCount = 7;
    // The core sits at position 1 as a module; the cannon at position 2 would hit for 5 in a core
    // turn.
    putModule(t.state, 1, kCoreCard, makeCard("Ядро", 1, 1, "x>0"));
    putModule(t.state, 2, 1, makeCard("Пушка", 1, 3, "", "01", "D5"));
    fillQuietDeck(t.state);
    layDie(t.state, 1, 6, 1, 1, 1);
    std::vector<std::int16_t> turnAtEndScreens;
    // Records the turn number at each end screen.
    t.view.onMsgEND = [&] { turnAtEndScreens.push_back(t.state.MoveCount); };

    ASSERT_TRUE(t.rules.closingPhase());

    EXPECT_EQ(t.view.endScreens, std::vector<std::string>{kWinText});
    EXPECT_EQ(turnAtEndScreens, std::vector<std::int16_t>{7});
    EXPECT_EQ(t.state.Won, 1);
    EXPECT_TRUE(t.state.GameOver);
    EXPECT_EQ(t.state.MoveCount, 7);
    // No deal and no core turn ran: DeckPos stays 3 and Lives stays 10.
    EXPECT_EQ(t.state.DeckPos, 3);
    EXPECT_EQ(t.state.Lives, 10);
    EXPECT_FALSE(anyCallStartsWith(t.view.calls, "ShowActiveCard 1 255"));
    EXPECT_FALSE(anyCallStartsWith(t.view.calls, "Dtext 16777215 ХОД"));
    std::vector<std::string> shape = callShape(t.view.calls);
    ASSERT_GE(shape.size(), 2u);
    // The end screen and then one more board redraw are the last two calls.
    EXPECT_EQ(std::vector<std::string>(shape.end() - 2, shape.end()),
              (std::vector<std::string>{"MsgEND " + kWinText, "ShowBoard"}));
    EXPECT_FALSE(t.view.turnButtonEnabled);

    // The turn button stays off; a dice action still runs its preview, which
    // shows the victory again.
    t.view.clearRecord();
    // A finished game refuses the closing phase without making a single call.
    EXPECT_FALSE(t.rules.closingPhase());
    EXPECT_TRUE(t.view.calls.empty());
    ASSERT_TRUE(t.rules.selectCub(2));
    t.rules.rerollCub();
    EXPECT_EQ(t.view.endScreens, std::vector<std::string>{kWinText});
    EXPECT_FALSE(t.view.turnButtonEnabled);
}

TEST(EndOfGame, ALossInTheCoreTurnOfTurnNineEndsWithTheHeaderOfTurnTen) {
    Table t;
    t.state.MoveCount = 9;
    t.state.Lives = 2;
    putModule(t.state, 1, 1, makeCard("Молот", 1, 3, "", "01", "D5"));
    putModule(t.state, 2, 2, makeCard("Игла", 1, 3, "", "01", "D1"));
    fillQuietDeck(t.state);
    std::vector<std::int16_t> turnAtEndScreens;
    t.view.onMsgEND = [&] { turnAtEndScreens.push_back(t.state.MoveCount); };

    ASSERT_TRUE(t.rules.closingPhase());

    // The second hit shows the end screen again; the closing phase runs on.
    EXPECT_EQ(t.view.endScreens, (std::vector<std::string>{kLossText, kLossText}));
    EXPECT_EQ(turnAtEndScreens, (std::vector<std::int16_t>{9, 9}));
    EXPECT_TRUE(t.state.GameOver);
    EXPECT_EQ(t.state.Won, 0);
    // 2 - 5 = -3 after the first hit and -3 - 1 = -4 after the second; each of the two hits shows
    // the end screen.
    EXPECT_EQ(t.state.Lives, -4);
    // The closing phase still deals, starts turn 10 and rolls its dice.
    EXPECT_EQ(t.state.MoveCount, 10);
    EXPECT_EQ(t.state.DeckPos, 4);
    ASSERT_FALSE(t.view.log.empty());
    EXPECT_EQ(t.view.log.back(), (RecordingView::LogLine{"ХОД 10", kWhite}));
    EXPECT_EQ(t.random.drawsTaken(), 10u);
    EXPECT_EQ(faces(t.state), kTurnFaces);
    EXPECT_EQ(callShape(t.view.calls).back(), "ShowBoard");
    EXPECT_FALSE(t.view.turnButtonEnabled);
    // The button was last switched on before the first end screen and never after it.
    EXPECT_LT(lastIndex(t.view.calls, "turnButton 1"), firstIndex(t.view.calls, "MsgEND " + kLossText));

    t.view.clearRecord();
    EXPECT_FALSE(t.rules.closingPhase());
    EXPECT_TRUE(t.view.calls.empty());
    // The refused closing phase leaves the turn count at 10.
    EXPECT_EQ(t.state.MoveCount, 10);
}

TEST(ClosingPhase, RefusesEveryClickDuringItsPauses) {
    Table t;
    putModule(t.state, 1, 1, makeCard("Пушка", 1, 5, "x>0", "01", "D1"));
    fillQuietDeck(t.state);
    // A laid die and a chosen die 2, so each action tried during a pause has something to act on.
    layDie(t.state, 1, 4, 1, 1, 1);
    t.state.CubValue[2] = 3;
    t.state.ChosenCub = 2;
    t.state.CubChosen = true;
    int pausesSeen = 0;
    bool inPause = false;
    t.view.onPause = [&] {
        // A click that got through would pause again; do not recurse then.
        if (inPause) return;
        inPause = true;
        ++pausesSeen;
        EXPECT_TRUE(t.rules.closing());
        EXPECT_FALSE(t.view.turnButtonEnabled);
        // A full copy of the state, compared with GameState's == after the refused clicks.
        const GameState before = t.state;
        const std::size_t callsBefore = t.view.calls.size();
        EXPECT_FALSE(t.rules.closingPhase());
        EXPECT_FALSE(t.rules.selectCub(3));
        EXPECT_FALSE(t.rules.rerollCub());
        EXPECT_FALSE(t.rules.raiseCub());
        EXPECT_FALSE(t.rules.lowerCub());
        EXPECT_FALSE(t.rules.layOnModule(1));
        EXPECT_FALSE(t.rules.layOnShield());
        EXPECT_TRUE(t.state == before);
        EXPECT_EQ(t.view.calls.size(), callsBefore);
        inPause = false;
    };

    ASSERT_TRUE(t.rules.closingPhase());

    // Two pauses: one for the attack of the single module and one for its core turn.
    EXPECT_EQ(pausesSeen, 2);
    EXPECT_EQ(t.state.MoveCount, 2);
    EXPECT_FALSE(t.rules.closing());
    EXPECT_TRUE(t.view.turnButtonEnabled);
    EXPECT_LT(firstIndex(t.view.calls, "turnButton 0"), firstIndex(t.view.calls, "Pause 500"));
    EXPECT_GT(lastIndex(t.view.calls, "turnButton 1"), lastIndex(t.view.calls, "Pause 500"));
    // Equal first and last indices mean exactly one "turnButton 0"; if it were absent they would
    // be size() and -1 and differ.
    EXPECT_EQ(lastIndex(t.view.calls, "turnButton 0"), firstIndex(t.view.calls, "turnButton 0"));

    // The next player turn takes clicks again.
    EXPECT_TRUE(t.rules.selectCub(3));
    EXPECT_EQ(t.state.ChosenCub, 3);
}

} // namespace
