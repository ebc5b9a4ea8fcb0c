/*
 * Tests of the Rules attack, driven through a WatchingView that records every view call as a
 * string and a ScriptedRandom with an empty script. CalcDamage(false) is the preview, which only
 * rewrites hit labels. CalcDamage(true) resolves the attack position by position through
 * CardDamage, which runs a destroyed module's code through FinalEffect. Each test lays modules and
 * dice on startedState() with the fixture's helpers, then compares the recorded call list, the
 * cards, the dice and the row with what it expects, often in the exact order of calls.
 */
#include "game/rules.h"

#include "game/row.h"
#include "tests/game/recording_view.h"
#include "tests/game/rules_fixture.h"
#include "tests/game/scripted_random.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace game;
using namespace game::test;

using Calls = std::vector<std::string>;

// The text that every expected MsgEND call of a won game carries.
const std::string kVictory = "Вы разрушили ядро машины и победили!";
// Any die in slot 1 scores against this pattern.
const std::string kAnyDie = "x>0";

// The recorder with two more hooks, to look at the state at the redraw and
// while a message box is open.
class WatchingView : public RecordingView {
  public:
    // Each hook runs after the recorder has logged its call, so a test can read the game state at
    // that exact moment.
    std::function<void()> onShowBoard;
    std::function<void()> onBox;

    // Lets a test sample the dice and the row at each redraw the attack makes.
    void ShowBoard() override {
        RecordingView::ShowBoard();
        if (onShowBoard) onShowBoard();
    }
    // Lets a test check the state while a final code's box is open, before FinalEffect goes on.
    void msgBox(const std::string& text) override {
        RecordingView::msgBox(text);
        if (onBox) onBox();
    }
};

// m_state, m_view and m_random are declared before m_rules, so they are built before m_rules is
// built from them; m_state then gets the started game in the constructor body.
class Attack : public ::testing::Test {
  protected:
    // The attack draws nothing from the random source.
    Attack() : m_random({}), m_rules(m_state, m_view, m_random) { m_state = startedState(); }

    // A module at `position`: card `number` named `name` with `life` left.
    void module(std::int16_t position, std::int16_t number, const std::string& name, std::int16_t life,
                const std::string& final = "", const std::string& pattern = kAnyDie) {
        // The card is made with the given pattern and final code, and its life is set separately
        // on the next line.
        putModule(m_state, position, number, makeCard(name, 1, 6, pattern, "", "", "", final));
        m_state.Cards[number].Life = life;
    }

    // Lays `hits` more scoring dice on the module at `position`, one per
    // combination, each a die not used yet.
    void layHits(std::int16_t position, int hits) {
        // Skips the combinations whose slot 1 already holds a die, so repeated calls stack hits
        // instead of overwriting them.
        std::int16_t combination = 1;
        while (m_state.CardCub[position][combination][1] != 0)
            ++combination;
        for (int h = 0; h < hits; ++h) {
            // Each hit is a die showing 6 in slot 1 of its own combination, which kAnyDie scores.
            // For example, layHits(1, 3) on an empty position lays dice 1, 2 and 3 in combinations
            // 1, 2 and 3.
            layDie(m_state, m_nextDie, 6, position, combination, 1);
            ++m_nextDie;
            ++combination;
        }
    }

    // True only when no slot of any combination at the position still names a die, which is how
    // the tests see that the dice were given back.
    bool slotsFree(std::int16_t position) const {
        for (std::int16_t c = 1; c <= kCombinations; ++c) {
            for (std::int16_t s = 1; s <= kSlotsMax; ++s)
                if (m_state.CardCub[position][c][s] != 0) return false;
        }
        return true;
    }

    // The first `count` entries of ActiveCard, which is indexed from 1; a 0 marks an empty place.
    std::vector<std::int16_t> row(int count) const {
        std::vector<std::int16_t> cards;
        for (int i = 1; i <= count; ++i)
            cards.push_back(m_state.ActiveCard[i]);
        return cards;
    }

    GameState m_state;
    WatchingView m_view;
    ScriptedRandom m_random;
    Rules m_rules;
    // The next unused die number, shared by every layHits call in a test, so that no die is laid
    // twice.
    std::int16_t m_nextDie = 1;
};

// The recorded form of a log line: "Dtext", the colour's number and the text.
std::string green(const std::string& text) {
    return "Dtext " + std::to_string(kGreen) + " " + text;
}
std::string red(const std::string& text) {
    return "Dtext " + std::to_string(kRed) + " " + text;
}
// The redraw, the line and the pause that close a module's turn in the attack.
Calls closeTurn(int position) {
    // The expected calls end with this at every position whose module still stood when its turn
    // came.
    return {"ShowBoard", "ShowActiveCard " + std::to_string(position) + " 65280", "Pause 500"};
}
// Concatenates the parts in order, so an expected sequence can be written turn by turn.
Calls join(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// --- the preview -----------------------------------------------------------

TEST_F(Attack, PreviewWritesOnlyTheHitLabelsOfTheDealtPositions) {
    // With DeckPos 5, positions 1 to 4 each get a cleared label, plus a count where there are
    // hits; position 5 keeps "old". Cards, dice and CubCount stay unchanged.
    module(1, 5, "Alpha", 6);
    module(2, 6, "Beta", 6);
    module(3, 7, "Gamma", 6);
    layHits(1, 3);
    layHits(3, 7);
    m_state.DeckPos = 5; // position 4 was dealt and emptied before
    m_view.hitText[5] = "old";
    const auto cardsBefore = m_state.Cards;
    const auto cubsBefore = m_state.CardCub;

    m_rules.CalcDamage(false);

    EXPECT_EQ(m_view.calls,
              (Calls{"hit 1 ", "hit 1  3", "hit 2 ", "hit 2 ", "hit 3 ", "hit 3  7", "hit 4 "}));
    EXPECT_EQ(m_view.hitText[5], "old");
    EXPECT_EQ(m_state.Cards, cardsBefore);
    EXPECT_EQ(m_state.CardCub, cubsBefore);
    EXPECT_EQ(m_state.CubCount, 5);
}

// The label is the count behind one blank, as in " 3", and ten keeps that blank too.
TEST_F(Attack, HitLabelShowsTenWithALeadingBlank) {
    module(1, 5, "Alpha", 6);
    layHits(1, 10);
    m_rules.CalcDamage(false);
    EXPECT_EQ(m_view.hitText[1], " 10");
}

// The preview leaves the row exactly as it is.
TEST_F(Attack, PreviewLeavesAPackedRowWhereItIs) {
    module(1, 5, "Alpha", 2);
    module(2, 6, "Beta", 2);
    m_rules.CalcDamage(false);
    EXPECT_EQ(row(3), (std::vector<std::int16_t>{5, 6, 0}));
}

// --- the resolution --------------------------------------------------------

TEST_F(Attack, ResolutionDealsTheHitsGivesTheDiceBackAndPausesPerModule) {
    module(1, 5, "Alpha", 3);
    module(2, 6, "Beta", 4);
    module(3, 7, "Gamma", 1);
    layHits(1, 2);
    // Slot 2 is not scored, so Beta takes no damage and gets no line, but its turn is still
    // closed.
    layDie(m_state, 9, 1, 2, 1, 2); // a die that the form does not read
    layHits(3, 1);
    m_state.DeckPos = 5;

    // Alpha: 3 - 2 = 1. Gamma: 1 - 1 = 0, so it is destroyed and CubCount goes from 5 to 6.
    // Position 4 is empty: it gets only its cleared label, no turn and no pause.
    m_rules.CalcDamage(true);

    EXPECT_EQ(m_view.calls, join({{"hit 1 ", "hit 1  2", green("Alpha: -2 урона")},
                                  closeTurn(1),
                                  {"hit 2 ", "hit 2 "},
                                  closeTurn(2),
                                  {"hit 3 ", "hit 3  1", green("Gamma: модуль уничтожен!")},
                                  closeTurn(3),
                                  {"hit 4 "}}));
    EXPECT_EQ(m_state.Cards[5].Life, 1);
    EXPECT_EQ(m_state.Cards[6].Life, 4);
    for (std::int16_t p = 1; p <= 3; ++p)
        EXPECT_TRUE(slotsFree(p)) << "position " << p;
    // The dice keep their places until the next player turn clears them.
    EXPECT_EQ(m_state.CubPlace[1], 1);
    EXPECT_EQ(m_state.CubPlace[9], 2);
    EXPECT_EQ(m_state.CubCount, 6);
    EXPECT_EQ(row(3), (std::vector<std::int16_t>{5, 6, 0}));
    EXPECT_EQ(m_view.endScreens.size(), 0u);
}

// Samples, at each redraw, which positions still hold dice and what the first three row entries
// are.
TEST_F(Attack, EachRedrawSeesItsPositionsDiceGivenBackAndTheLaterOnesStillLaid) {
    module(1, 5, "Alpha", 6);
    module(2, 6, "Beta", 1);
    module(3, 7, "Gamma", 6);
    layHits(1, 1);
    layHits(2, 1);
    layHits(3, 1);
    std::vector<std::string> seen;
    m_view.onShowBoard = [&] {
        std::string s;
        for (std::int16_t p = 1; p <= 3; ++p)
            s += slotsFree(p) ? "-" : "x";
        s += " ";
        for (std::int16_t p = 1; p <= 3; ++p)
            s += std::to_string(m_state.ActiveCard[p]);
        seen.push_back(s);
    };

    // Beta has life 1, so its one hit destroys it during its own turn.
    m_rules.CalcDamage(true);

    // The destroyed module is gone at its redraw; the row is packed only after the loop.
    EXPECT_EQ(seen, (std::vector<std::string>{"-xx 567", "--x 507", "--- 507"}));
    EXPECT_EQ(row(3), (std::vector<std::int16_t>{5, 7, 0}));
}

TEST_F(Attack, AModuleWithoutHitsGetsNoLineButItsTurnIsClosed) {
    // The dice are 6, 6 and 5 against "6+6+6", so the combination does not score.
    module(1, 5, "Alpha", 3, "", "6+6+6");
    layDie(m_state, 1, 6, 1, 1, 1);
    layDie(m_state, 2, 6, 1, 1, 2);
    layDie(m_state, 3, 5, 1, 1, 3);

    m_rules.CalcDamage(true);

    EXPECT_EQ(m_view.calls, join({{"hit 1 ", "hit 1 "}, closeTurn(1)}));
    EXPECT_TRUE(slotsFree(1));
    EXPECT_EQ(m_state.Cards[5].Life, 3);
}

// Beta: 12 - 10 = 2. Only the damaged module writes a log line.
TEST_F(Attack, TenHitsAreTenPointsOfDamage) {
    module(1, 5, "Alpha", 6);
    module(2, 6, "Beta", 12);
    layHits(2, 10);
    m_rules.CalcDamage(true);
    EXPECT_EQ(m_view.hitText[2], " 10");
    EXPECT_EQ(m_view.logTexts(), (std::vector<std::string>{"Beta: -10 урона"}));
    EXPECT_EQ(m_state.Cards[6].Life, 2);
}

// The core falls at position 2, but positions 3 to 5 are still resolved. The row is packed before
// the victory screen, and CubCount goes from 5 to 7 for the two destroyed modules.
TEST_F(Attack, CoreDestroyedAtPositionTwoOfFiveResolvesTheRestBeforeTheVictoryScreen) {
    module(1, 5, "Alpha", 6);
    module(2, kCoreCard, "Core", 2);
    module(3, 7, "Gamma", 6);
    module(4, 8, "Delta", 1);
    module(5, 9, "Eps", 6);
    layHits(2, 2);
    layHits(4, 1);
    layHits(5, 1);
    std::vector<std::int16_t> rowAtVictory;
    m_view.onMsgEND = [&] { rowAtVictory = row(5); };

    m_rules.CalcDamage(true);

    EXPECT_EQ(m_view.calls, join({{"hit 1 ", "hit 1 "},
                                  closeTurn(1),
                                  {"hit 2 ", "hit 2  2", green("Core: модуль уничтожен!")},
                                  closeTurn(2),
                                  {"hit 3 ", "hit 3 "},
                                  closeTurn(3),
                                  {"hit 4 ", "hit 4  1", green("Delta: модуль уничтожен!")},
                                  closeTurn(4),
                                  {"hit 5 ", "hit 5  1", green("Eps: -1 урона")},
                                  closeTurn(5),
                                  {"MsgEND " + kVictory}}));
    EXPECT_EQ(rowAtVictory, (std::vector<std::int16_t>{5, 7, 9, 0, 0}));
    EXPECT_EQ(m_state.Won, 1);
    EXPECT_TRUE(m_state.GameOver);
    EXPECT_EQ(m_state.CubCount, 7);
}

// Once Won is set, each later preview ends with the victory screen again.
TEST_F(Attack, AfterTheVictoryEveryPreviewShowsTheVictoryScreenAgain) {
    module(1, kCoreCard, "Core", 1);
    layHits(1, 1);
    m_rules.CalcDamage(true);
    m_view.clearRecord();

    m_rules.CalcDamage(false);
    m_rules.CalcDamage(false);

    EXPECT_EQ(m_view.calls, (Calls{"hit 1 ", "MsgEND " + kVictory, "hit 1 ", "MsgEND " + kVictory}));
    EXPECT_EQ(m_state.Won, 1);
}

// GameOver without Won shows no end screen.
TEST_F(Attack, AfterADefeatAPreviewShowsNoVictoryScreen) {
    module(1, 5, "Alpha", 3);
    m_state.GameOver = true;
    m_rules.CalcDamage(false);
    EXPECT_EQ(m_view.endScreens.size(), 0u);
}

// --- CardDamage --------------------------------------------------------------

struct DamageCase {
    // Fields in order: the module's life, the damage dealt, CubCount before the call, the expected
    // log line, the life after, and CubCount after.
    std::int16_t life;
    std::int16_t damage;
    std::int16_t cubCount;
    const char* line;
    std::int16_t lifeAfter;
    std::int16_t cubCountAfter;
};

// The life may go below zero (1 - 10 = -9). A destroyed module adds one die, up to 10: 9 becomes
// 10, and 10 stays 10.
const DamageCase kDamageCases[] = {
    {3, 1, 5, "Alpha: -1 урона", 2, 5},
    {5, 2, 5, "Alpha: -2 урона", 3, 5},
    {12, 10, 5, "Alpha: -10 урона", 2, 5},
    {2, 2, 5, "Alpha: модуль уничтожен!", 0, 6},
    {1, 10, 5, "Alpha: модуль уничтожен!", -9, 6},
    {2, 3, 9, "Alpha: модуль уничтожен!", -1, 10},
    {1, 1, 10, "Alpha: модуль уничтожен!", 0, 10},
};

TEST_F(Attack, CardDamageWritesTheDamageOrTheDestructionLine) {
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE("life " + std::to_string(c.life) + " damage " + std::to_string(c.damage));
        m_state = startedState();
        m_view.clearRecord();
        module(2, 5, "Alpha", c.life);
        m_state.CubCount = c.cubCount;

        m_rules.CardDamage(2, c.damage);

        EXPECT_EQ(m_view.calls, (Calls{green(c.line)}));
        EXPECT_EQ(m_state.Cards[5].Life, c.lifeAfter);
        // The position is emptied only when the life falls below 1.
        EXPECT_EQ(m_state.ActiveCard[2], c.lifeAfter >= 1 ? 5 : 0);
        EXPECT_EQ(m_state.CubCount, c.cubCountAfter);
        EXPECT_EQ(m_state.Won, 0);
        EXPECT_FALSE(m_state.GameOver);
    }
}

// Position 2 holds no module, so nothing is written and nothing changes.
TEST_F(Attack, CardDamageOnAnEmptyPositionDoesNothing) {
    module(1, 5, "Alpha", 3, "A1");
    m_rules.CardDamage(2, 4);
    EXPECT_TRUE(m_view.calls.empty());
    EXPECT_EQ(m_state.Cards[5].Life, 3);
    EXPECT_EQ(m_state.CubCount, 5);
}

TEST_F(Attack, DestroyingTheCoreSetsTheVictoryFlagsButShowsNoScreenYet) {
    module(1, kCoreCard, "Core", 1);
    m_state.CubCount = 10;
    m_rules.CardDamage(1, 1);
    EXPECT_EQ(m_state.Won, 1);
    EXPECT_TRUE(m_state.GameOver);
    EXPECT_EQ(m_state.CubCount, 10);
    EXPECT_EQ(m_view.endScreens.size(), 0u);
}

// The box opens after the position is cleared and Won is set; Mind is clamped from 11 to 10 only
// after the box closes.
TEST_F(Attack, TheDestructionCodeRunsAfterThePositionIsEmptiedAndTheRewardGiven) {
    module(1, kCoreCard, "Core", 1, "Q1");
    m_state.CubCount = 10;
    m_state.Razum = 11;
    bool checked = false;
    m_view.onBox = [&] {
        checked = true;
        EXPECT_EQ(m_state.ActiveCard[1], 0);
        EXPECT_EQ(m_state.CubCount, 10);
        EXPECT_EQ(m_state.Won, 1);
        EXPECT_EQ(m_state.Razum, 11); // the clamp follows the closing of the box
    };
    m_rules.CardDamage(1, 1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(m_view.calls, (Calls{green("Core: модуль уничтожен!"), "msgBox Q1"}));
    EXPECT_EQ(m_state.Razum, 10);
}

// The unknown code Z1 only opens its box, and the attack then goes on to position 2.
TEST_F(Attack, TheAttackGoesOnAfterTheBoxOfAnUnknownCode) {
    module(1, 5, "Alpha", 1, "Z1");
    module(2, 6, "Beta", 3);
    layHits(1, 1);
    layHits(2, 1);

    m_rules.CalcDamage(true);

    EXPECT_EQ(m_view.calls, join({{"hit 1 ", "hit 1  1", green("Alpha: модуль уничтожен!"), "msgBox Z1"},
                                  closeTurn(1),
                                  {"hit 2 ", "hit 2  1", green("Beta: -1 урона")},
                                  closeTurn(2)}));
}

// --- FinalEffect -------------------------------------------------------------

struct FinalCase {
    // j is the position of the destroyed module.
    const char* code;
    std::int16_t j;
    std::int16_t razum, power;
    std::int16_t razumAfter, powerAfter;
    Calls calls;
};

// A2 takes 2 from Mind and Power, clamped at 0: 1 goes to 0 and 5 to 3. P2 adds 2 to Power, up to
// 10, and P- takes 1, down to 0. Any two-character code outside the A and P families, lower-case
// ones included, opens a box. Every two-character code then clamps Mind and Power to 0..10. By
// these cases, "Aж" and "ЖЖ" count as two characters and "Ж" as one.
const FinalCase kFinalCases[] = {
    {"A1", 2, 4, 4, 4, 4, {green("-1 урона всем модулям!")}},
    {"A2", 2, 1, 5, 0, 3, {green("-2 Силе и Разуму ядра!")}},
    {"A2", 2, 5, 6, 3, 4, {green("-2 Силе и Разуму ядра!")}},
    {"AL", 1, 4, 4, 4, 4, {}},
    {"AL", 3, 4, 4, 4, 4, {}}, // nothing below position 3
    {"P2", 2, 4, 9, 4, 10, {red("Сила ядра: +2")}},
    {"P2", 2, 4, 3, 4, 5, {red("Сила ядра: +2")}},
    {"P-", 2, 4, 0, 4, 0, {green("Сила ядра: -1")}},
    {"P-", 2, 4, 4, 4, 3, {green("Сила ядра: -1")}},
    // Codes of the families that do nothing still clamp Mind and Power.
    {"AX", 2, 12, -3, 10, 0, {}},
    {"Px", 2, -1, 11, 0, 10, {}},
    {"Aж", 2, 12, 11, 10, 10, {}},
    {"a1", 2, 12, 4, 10, 4, {"msgBox a1"}},
    {"p2", 2, 4, 4, 4, 4, {"msgBox p2"}},
    {"Q1", 2, 11, -2, 10, 0, {"msgBox Q1"}},
    {" A", 2, 4, 4, 4, 4, {"msgBox  A"}},
    {"ЖЖ", 2, 12, 4, 10, 4, {"msgBox ЖЖ"}},
    // Any other length does nothing at all, not even the clamp.
    {"", 2, 12, -3, 12, -3, {}},
    {"A", 2, 12, -3, 12, -3, {}},
    {"A1 ", 2, 12, -3, 12, -3, {}},
    {"P2P", 2, 12, -3, 12, -3, {}},
    {"Ж", 2, 12, -3, 12, -3, {}},
};

TEST_F(Attack, FinalEffectCarriesOutEachCodeThenClampsMindAndPower) {
    for (const FinalCase& c : kFinalCases) {
        SCOPED_TRACE(std::string("code \"") + c.code + "\" at " + std::to_string(c.j));
        m_state = startedState();
        m_view.clearRecord();
        m_state.Razum = c.razum;
        m_state.Power = c.power;

        m_rules.FinalEffect(c.code, c.j);

        EXPECT_EQ(m_view.calls, c.calls);
        EXPECT_EQ(m_state.Razum, c.razumAfter);
        EXPECT_EQ(m_state.Power, c.powerAfter);
    }
}

// The box sees Power 14; the clamp to 10 follows it.
TEST_F(Attack, UnknownCodeBoxIsShownBeforeTheClamp) {
    m_state.Power = 14;
    std::int16_t powerAtBox = 0;
    m_view.onBox = [&] { powerAtBox = m_state.Power; };
    m_rules.FinalEffect("Z9", 1);
    EXPECT_EQ(powerAtBox, 14);
    EXPECT_EQ(m_state.Power, 10);
}

// A1 hits position 10 too, once each, before its own summary line.
TEST_F(Attack, A1DamagesEveryModuleOnce) {
    module(1, 5, "Alpha", 3);
    module(2, 6, "Beta", 2);
    module(3, 7, "Gamma", 6);
    module(10, 8, "Last", 2);
    m_rules.FinalEffect("A1", 4);
    EXPECT_EQ(m_view.logTexts(),
              (std::vector<std::string>{"Alpha: -1 урона", "Beta: -1 урона", "Gamma: -1 урона",
                                        "Last: -1 урона", "-1 урона всем модулям!"}));
}

// One's A1 hits Two (3 to 2), destroys Three, whose P2 raises Power from 1 to 3, and hits Four (2
// to 1). Three's position is then empty, so its turn has only a cleared label and no pause, which
// leaves three pauses; its dice are given back all the same. CubCount goes from 5 to 7.
TEST_F(Attack, A1ChainWithAP2DestructionInsideIt) {
    module(1, 5, "One", 1, "A1");
    module(2, 6, "Two", 3);
    module(3, 7, "Three", 1, "P2");
    module(4, 8, "Four", 2);
    layHits(1, 1);
    layHits(3, 2); // emptied by the chain before its own turn
    m_state.Power = 1;

    m_rules.CalcDamage(true);

    EXPECT_EQ(m_view.calls,
              join({{"hit 1 ", "hit 1  1", green("One: модуль уничтожен!"), green("Two: -1 урона"),
                     green("Three: модуль уничтожен!"), red("Сила ядра: +2"), green("Four: -1 урона"),
                     green("-1 урона всем модулям!")},
                    closeTurn(1),
                    {"hit 2 ", "hit 2 "},
                    closeTurn(2),
                    {"hit 3 "},
                    {"hit 4 ", "hit 4 "},
                    closeTurn(4)}));
    EXPECT_EQ(m_view.pauses, 3);
    EXPECT_TRUE(slotsFree(3));
    EXPECT_EQ(m_state.Power, 3);
    EXPECT_EQ(m_state.CubCount, 7);
    EXPECT_EQ(m_state.Cards[6].Life, 2);
    EXPECT_EQ(m_state.Cards[7].Life, 0);
    EXPECT_EQ(m_state.Cards[8].Life, 1);
    EXPECT_EQ(row(4), (std::vector<std::int16_t>{6, 8, 0, 0}));
}

// The inner A1, from Two, hits Three and Four; the outer one then resumes after position 2, so
// Three is hit twice (3 to 1) and Four falls. Three destructions take CubCount from 5 to 8.
TEST_F(Attack, A1InsideA1GoesOnWhereTheOuterOneWas) {
    module(1, 5, "One", 1, "A1");
    module(2, 6, "Two", 1, "A1");
    module(3, 7, "Three", 3);
    module(4, 8, "Four", 2);

    m_rules.CardDamage(1, 1);

    EXPECT_EQ(m_view.logTexts(),
              (std::vector<std::string>{"One: модуль уничтожен!", "Two: модуль уничтожен!", "Three: -1 урона",
                                        "Four: -1 урона", "-1 урона всем модулям!", "Three: -1 урона",
                                        "Four: модуль уничтожен!", "-1 урона всем модулям!"}));
    EXPECT_EQ(m_state.Cards[7].Life, 1);
    EXPECT_EQ(m_state.CubCount, 8);
}

// --- AL ------------------------------------------------------------------------

TEST_F(Attack, ALHitsTheNearestModuleBelowWithTwoPoints) {
    // AL at position 3 hits only the nearest module below it: it announces 2 more points on Near,
    // then deals them, which takes Near from 5 to 3. Far is not touched.
    module(1, 5, "Far", 5);
    module(2, 6, "Near", 5);
    module(3, 7, "Last", 1, "AL");
    m_rules.CardDamage(3, 1);
    EXPECT_EQ(m_view.calls, (Calls{green("Last: модуль уничтожен!"), green("Near: еще -2 урона"),
                                   green("Near: -2 урона")}));
    EXPECT_EQ(m_state.Cards[5].Life, 5);
    EXPECT_EQ(m_state.Cards[6].Life, 3);
}

// The announcement precedes Near's destruction, and two destructions take CubCount from 5 to 7.
TEST_F(Attack, ALAnnouncesItsTargetBeforeDestroyingIt) {
    module(1, 5, "Near", 2);
    module(2, 7, "Last", 1, "AL");
    m_rules.CardDamage(2, 1);
    EXPECT_EQ(m_view.logTexts(), (std::vector<std::string>{"Last: модуль уничтожен!", "Near: еще -2 урона",
                                                           "Near: модуль уничтожен!"}));
    EXPECT_EQ(m_state.CubCount, 7);
}

// Second was emptied during its own turn, so AL passes over it and hits First (4 to 2).
TEST_F(Attack, ALSkipsPositionsEmptiedEarlierInTheAttack) {
    module(1, 5, "First", 4);
    module(2, 6, "Second", 1);
    module(3, 7, "Third", 1, "AL");
    layHits(2, 1);
    layHits(3, 1);

    m_rules.CalcDamage(true);

    EXPECT_EQ(m_view.logTexts(),
              (std::vector<std::string>{"Second: модуль уничтожен!", "Third: модуль уничтожен!",
                                        "First: еще -2 урона", "First: -2 урона"}));
    EXPECT_EQ(m_state.Cards[5].Life, 2);
    EXPECT_EQ(row(3), (std::vector<std::int16_t>{5, 0, 0}));
}

// AL looks only below its own position, so Above at position 3 keeps its 3 life.
TEST_F(Attack, ALWithNoModuleBelowWritesNothing) {
    module(1, 5, "First", 1);
    module(2, 7, "Second", 1, "AL");
    module(3, 8, "Above", 3);
    layHits(1, 1);
    layHits(2, 1);

    m_rules.CalcDamage(true);

    EXPECT_EQ(m_view.logTexts(),
              (std::vector<std::string>{"First: модуль уничтожен!", "Second: модуль уничтожен!"}));
    EXPECT_EQ(m_state.Cards[8].Life, 3);
}

} // namespace
