/*
 * Tests the rules' effect codes, module repairs, out-of-turn cycle steps, Cikl and PlDamage
 * through a RulesTable that holds a state, a recording view and a scripted source of draws. Most
 * tests build a row of modules, set the counters, call one rule once and then compare the
 * counters, log lines, message boxes, end screens and draws taken. The view keeps every call as
 * text, so tests can also check that nothing else was written and in what order. Out-of-turn steps
 * recurse into neighbours, so a neighbour's own lines appear before the acting module's cycle
 * line.
 */
#include "game/rules.h"

#include "tests/game/recording_view.h"
#include "tests/game/rules_fixture.h"
#include "tests/game/scripted_random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace game;
using game::test::makeCard;
using game::test::putModule;
using game::test::RecordingView;
using game::test::ScriptedRandom;
using Line = RecordingView::LogLine;

// The end-screen text that is expected whenever lives reach 0 or below, compared character for
// character.
const std::string kDefeat = "Искусственный интеллект победил.\r\n Вы проиграли!";

using Table = game::test::RulesTable;

// The usual row: three damaged or whole modules whose card numbers differ
// from their positions, so that a mix-up of the two shows.
constexpr std::int16_t kLeftCard = 11, kMiddleCard = 12, kRightCard = 13;

// Left module at 2 of 4 life, middle at 3 of 5 life, right at the life makeCard gives it. DL and
// DM cases rely on these values, for example DL at position 2 deals the left module's 2.
void putUsualRow(GameState& state) {
    CardRec left = makeCard("Сканер", 1, 4, "1");
    left.Life = 2;
    CardRec middle = makeCard("Излучатель", 1, 5, "1");
    middle.Life = 3;
    CardRec right = makeCard("Страж", 1, 6, "1");
    putModule(state, 1, kLeftCard, left);
    putModule(state, 2, kMiddleCard, middle);
    putModule(state, 3, kRightCard, right);
}

// A snapshot of every card's life, used to show that a counter-only effect leaves all modules
// untouched.
std::vector<std::int16_t> lives(const GameState& state) {
    std::vector<std::int16_t> result;
    for (const CardRec& card : state.Cards)
        result.push_back(card.Life);
    return result;
}

// A snapshot of every card's cycle position, used to show that an effect does not step any module.
std::vector<std::int16_t> cyclePositions(const GameState& state) {
    std::vector<std::int16_t> result;
    for (const CardRec& card : state.Cards)
        result.push_back(card.CyclePos);
    return result;
}

// The counters an effect may change.
struct Counters {
    // These defaults are the neutral counters: a case written as {} means these values, and
    // designated initializers override only the fields they name.
    std::int16_t razum = 3;
    std::int16_t power = 2;
    std::int16_t shield = 4;
    std::int16_t lives = 10;
    std::int16_t cubCount = 5;
    std::int16_t blocked = 0;
    // ShieldCut is set only by H; GameOver is expected to follow lives falling to 0 or below.
    bool shieldCut = false;
    bool gameOver = false;
};

// All eight counters are written here and all eight are checked in expectCounters, so an
// unexpected change to any of them shows.
void setCounters(GameState& state, const Counters& c) {
    state.Razum = c.razum;
    state.Power = c.power;
    state.Shield = c.shield;
    state.Lives = c.lives;
    state.CubCount = c.cubCount;
    state.BlockedCubs = c.blocked;
    state.ShieldCut = c.shieldCut;
    state.GameOver = c.gameOver;
}

void expectCounters(const GameState& state, const Counters& c) {
    EXPECT_EQ(state.Razum, c.razum);
    EXPECT_EQ(state.Power, c.power);
    EXPECT_EQ(state.Shield, c.shield);
    EXPECT_EQ(state.Lives, c.lives);
    EXPECT_EQ(state.CubCount, c.cubCount);
    EXPECT_EQ(state.BlockedCubs, c.blocked);
    EXPECT_EQ(state.ShieldCut, c.shieldCut);
    EXPECT_EQ(state.GameOver, c.gameOver);
}

// The lines L and H write, with the colours the view must receive.
const Line kBlocked{"1 кубик заблокирован!", kYellow};
const Line kRemoved{"1 кубик удален из игры!", kRed};
const Line kShieldCut{"Щит ограничен до 1 кубика на этот ход!", kYellow};

// Damage lines start with the acting module's name; in the usual row, position 2 holds
// "Излучатель".
Line hit(const std::string& text) {
    return {"Излучатель: " + text, kRed};
}

// One call of Effect: the code, the acting position, the counters before and after, and the log
// lines and message boxes expected.
struct EffectCase {
    const char* what;
    std::string code;
    std::int16_t position;
    Counters before;
    Counters after;
    std::vector<Line> log;
    std::vector<std::string> boxes;
};

// Codes carried out by the module at a position of the usual row, which
// change only counters; the repairs and the out-of-turn steps follow below.
// clang-format off
const EffectCase kEffectCases[] = {
    {"A raises Mind and Power", "A", 2, {}, {.razum = 4, .power = 3}, {}, {}},
    {"A ignores what follows", "Axy", 2, {}, {.razum = 4, .power = 3}, {}, {}},
    {"A at the top stays at 10", "A", 2, {.razum = 10, .power = 10}, {.razum = 10, .power = 10}, {}, {}},
    {"S raises Mind", "S", 2, {}, {.razum = 4}, {}, {}},
    {"S with a variant raises Mind", "S2", 2, {}, {.razum = 4}, {}, {}},
    {"S at the top stays at 10", "S", 2, {.razum = 10}, {.razum = 10}, {}, {}},
    {"P raises Power", "P", 2, {}, {.power = 3}, {}, {}},
    {"P at the top stays at 10", "Pz", 2, {.power = 10}, {.power = 10}, {}, {}},

    {"D1 takes 1 from the shield", "D1", 2, {}, {.shield = 3}, {hit("-1 (Щит:  3  Жизни:  10)")}, {}},
    {"D2", "D2", 2, {}, {.shield = 2}, {hit("-2 (Щит:  2  Жизни:  10)")}, {}},
    {"D3 against a shield of 4", "D3", 2, {}, {.shield = 1}, {hit("-3 (Щит:  1  Жизни:  10)")}, {}},
    {"D4 empties the shield", "D4", 2, {}, {.shield = 0}, {hit("-4 (Щит:  0  Жизни:  10)")}, {}},
    {"D5 passes the shield by 1", "D5", 2, {}, {.shield = 0, .lives = 9}, {hit("-5 (Щит:  0  Жизни:  9)")},
     {}},
    {"D3 against a shield of 1", "D3", 2, {.shield = 1}, {.shield = 0, .lives = 8},
     {hit("-3 (Щит:  0  Жизни:  8)")}, {}},
    {"a third character never matters", "D3я", 2, {}, {.shield = 1}, {hit("-3 (Щит:  1  Жизни:  10)")}, {}},
    {"a trailing blank never matters", "D3 ", 2, {}, {.shield = 1}, {hit("-3 (Щит:  1  Жизни:  10)")}, {}},
    {"DU deals 3 with Mind 5", "DU", 2, {.razum = 5, .shield = 0}, {.razum = 5, .shield = 0, .lives = 7},
     {hit("-3 (Щит:  0  Жизни:  7)")}, {}},
    {"DU deals 6 with Mind 6", "DU", 2, {.razum = 6, .shield = 0}, {.razum = 6, .shield = 0, .lives = 4},
     {hit("-6 (Щит:  0  Жизни:  4)")}, {}},
    {"DP deals the Power", "DP", 2, {.power = 7}, {.power = 7, .shield = 0, .lives = 7},
     {hit("-7 (Щит:  0  Жизни:  7)")}, {}},
    {"DP with Power 0 still writes its line", "DP", 2, {.power = 0}, {.power = 0},
     {hit("-0 (Щит:  4  Жизни:  10)")}, {}},
    {"DS deals the Mind", "DS", 2, {.razum = 6}, {.razum = 6, .shield = 0, .lives = 8},
     {hit("-6 (Щит:  0  Жизни:  8)")}, {}},
    {"DA deals Power and Mind", "DA", 2, {}, {.shield = 0, .lives = 9}, {hit("-5 (Щит:  0  Жизни:  9)")}, {}},
    {"DA at the top deals 20", "DA", 2, {.razum = 10, .power = 10},
     {.razum = 10, .power = 10, .shield = 0, .lives = -6, .gameOver = true}, {hit("-20 (Щит:  0  Жизни: -6)")}, {}},
    {"DM deals the modules on the board", "DM", 2, {}, {.shield = 1}, {hit("-3 (Щит:  1  Жизни:  10)")}, {}},
    {"DL deals the left neighbour's life", "DL", 2, {}, {.shield = 2}, {hit("-2 (Щит:  2  Жизни:  10)")}, {}},
    {"DL at position 1 does nothing", "DL", 1, {}, {}, {}, {}},
    {"D alone does nothing", "D", 2, {}, {}, {}, {}},
    {"D0 does nothing", "D0", 2, {}, {}, {}, {}},
    {"D6 does nothing", "D6", 2, {}, {}, {}, {}},
    {"a lower-case variant does nothing", "Du", 2, {}, {}, {}, {}},
    {"a Cyrillic variant does nothing", "DМ", 2, {}, {}, {}, {}},
    {"a blank variant does nothing", "D 3", 2, {}, {}, {}, {}},

    {"L blocks a die", "L", 2, {}, {.blocked = 1}, {kBlocked}, {}},
    {"L with another variant only blocks", "L5", 2, {.razum = 9}, {.razum = 9, .blocked = 1}, {kBlocked}, {}},
    {"blocks have no upper limit", "Lx", 2, {.blocked = 12}, {.blocked = 13}, {kBlocked}, {}},
    {"L6 with Mind 6 only blocks", "L6", 2, {.razum = 6}, {.razum = 6, .blocked = 1}, {kBlocked}, {}},
    {"L6 with Mind 7 also removes a die", "L6", 2, {.razum = 7}, {.razum = 7, .cubCount = 4, .blocked = 1},
     {kBlocked, kRemoved}, {}},
    {"L6 keeps the last die and still says so", "L6", 2, {.razum = 7, .cubCount = 1},
     {.razum = 7, .cubCount = 1, .blocked = 1}, {kBlocked, kRemoved}, {}},
    {"L6 ignores a third character", "L6я", 2, {.razum = 10}, {.razum = 10, .cubCount = 4, .blocked = 1},
     {kBlocked, kRemoved}, {}},
    {"a Cyrillic look-alike of 6 only blocks", "Lб", 2, {.razum = 10}, {.razum = 10, .blocked = 1},
     {kBlocked}, {}},
    {"H limits the shield", "H", 2, {}, {.shieldCut = true}, {kShieldCut}, {}},
    {"H with a variant limits the shield", "H9", 2, {}, {.shieldCut = true}, {kShieldCut}, {}},

    {"R alone does nothing", "R", 2, {}, {}, {}, {}},
    {"R1 does nothing", "R1", 2, {}, {}, {}, {}},
    {"a lower-case RM does nothing", "Rm", 2, {}, {}, {}, {}},
    {"a Cyrillic RM does nothing", "RМ", 2, {}, {}, {}, {}},

    {"the empty code shows two boxes", "", 2, {}, {}, {}, {"Ошибка:Пустой эффект", ""}},
    {"an unknown family shows the code", "Z3", 2, {}, {}, {}, {"Z3"}},
    {"a lower-case family is unknown", "d3", 2, {}, {}, {}, {"d3"}},
    {"a lower-case a is unknown", "a", 2, {}, {}, {}, {"a"}},
    {"a Cyrillic D is unknown", "Д3", 2, {}, {}, {}, {"Д3"}},
    {"a Cyrillic look-alike of C is unknown", "С", 2, {}, {}, {}, {"С"}},
    {"a Cyrillic look-alike of A is unknown", "А", 2, {}, {}, {}, {"А"}},
    {"a leading blank is unknown", " D3", 2, {}, {}, {}, {" D3"}},
    {"a digit is unknown", "3", 2, {}, {}, {}, {"3"}},

    {"the clamp follows an unknown code", "?", 2, {.razum = 14, .power = -2}, {.razum = 10, .power = 0}, {},
     {"?"}},
    {"the clamp follows the empty code", "", 2, {.razum = -1, .power = 11}, {.razum = 0, .power = 10}, {},
     {"Ошибка:Пустой эффект", ""}},
    {"the clamp follows a code that does nothing", "D", 2, {.razum = 11, .power = 12},
     {.razum = 10, .power = 10}, {}, {}},
    {"DS deals Mind before the clamp", "DS", 2, {.razum = 12, .shield = 0},
     {.razum = 10, .shield = 0, .lives = -2, .gameOver = true}, {hit("-12 (Щит:  0  Жизни: -2)")}, {}},
};
// clang-format on

TEST(Effect, CodesAgainstCountersAndNeighbours) {
    // Every case starts from a fresh table, so no counter, log line or draw carries over from the
    // one before.
    for (const EffectCase& c : kEffectCases) {
        SCOPED_TRACE(std::string(c.what) + " [" + c.code + "]");
        Table t;
        putUsualRow(t.state);
        setCounters(t.state, c.before);
        const std::vector<std::int16_t> livesBefore = lives(t.state);
        const std::vector<std::int16_t> cyclesBefore = cyclePositions(t.state);

        // Example: D5 against shield 4 takes all 4 and the remaining 1 from the lives, 10 to 9; DA
        // deals Power 2 + Mind 3 = 5 with the same result.
        t.rules.Effect(c.code, c.position);

        expectCounters(t.state, c.after);
        EXPECT_EQ(t.view.log, c.log);
        EXPECT_EQ(t.view.boxes, c.boxes);
        // Exactly one end screen when the case expects a defeat, for example DA at the top: 20
        // against shield 4 leaves lives at 10 − 16 = −6.
        EXPECT_EQ(t.view.endScreens, std::vector<std::string>(c.after.gameOver ? 1 : 0, kDefeat));
        // The codes in this table change counters only, so module lives and cycle positions must
        // match the snapshots.
        EXPECT_EQ(lives(t.state), livesBefore);
        EXPECT_EQ(cyclePositions(t.state), cyclesBefore);
        // None of these codes draws; C, the only drawing code, is tested separately.
        EXPECT_EQ(t.random.drawsTaken(), 0u);
    }
}

TEST(Effect, WritesNothingButLogLinesBoxesAndTheEndScreen) {
    // Damage that ends the game, a removal, a shield limit, two repairs, the empty code and an
    // unknown code; with Shield 0 and Lives 1, D5 defeats.
    for (const std::string code : {"D5", "L6", "H", "R3", "RM", "", "x"}) {
        SCOPED_TRACE(code);
        Table t;
        putUsualRow(t.state);
        t.state.Razum = 7;
        t.state.Shield = 0;
        t.state.Lives = 1;
        t.rules.Effect(code, 2);
        // Only log lines, message boxes and the end screen may appear: no board redraw, pause or
        // active-card call.
        for (const std::string& call : t.view.calls)
            EXPECT_TRUE(call.starts_with("Dtext ") || call.starts_with("msgBox ") ||
                        call.starts_with("MsgEND "))
                << call;
    }
}

// One repair call; the lives of positions 1 to 3 are given before and after.
struct RepairCase {
    const char* what;
    std::string code;
    std::int16_t position;
    std::vector<std::int16_t> livesBefore; // positions 1 to 3; their MaxLife is 4, 5 and 6
    // With MaxLife 4, 5 and 6, a repair never takes a life above its MaxLife.
    std::vector<std::int16_t> livesAfter;
    std::vector<Line> log;
};

// A repair line always says +2, even when the module was already whole or lacked only 1.
const Line kLeftRepaired{"Сканер: +2 восстановлено", kYellow};
const Line kMiddleRepaired{"Излучатель: +2 восстановлено", kYellow};
const Line kRightRepaired{"Страж: +2 восстановлено", kYellow};

// clang-format off
const RepairCase kRepairCases[] = {
    {"R3 restores 2", "R3", 2, {2, 1, 6}, {2, 3, 6}, {kMiddleRepaired}},
    {"R3 with one point missing restores 1", "R3", 2, {2, 4, 6}, {2, 5, 6}, {kMiddleRepaired}},
    {"R3 at full life restores nothing and still says +2", "R3", 3, {2, 3, 6}, {2, 3, 6}, {kRightRepaired}},
    {"R3 ignores a third character", "R3x", 1, {1, 3, 6}, {3, 3, 6}, {kLeftRepaired}},
    {"RM repairs the left neighbour by 2", "RM", 2, {1, 3, 6}, {3, 3, 6}, {kLeftRepaired}},
    {"RM repairs only the left one when both are damaged", "RM", 2, {3, 5, 2}, {4, 5, 2}, {kLeftRepaired}},
    {"RM hands over to the right past a whole left neighbour", "RM", 2, {4, 5, 5}, {4, 5, 6},
     {kRightRepaired}},
    {"RM gives the right neighbour 2 when it lacks more than 1", "RM", 2, {4, 1, 1}, {4, 1, 3},
     {kRightRepaired}},
    {"RM at position 1 repairs the right neighbour", "RM", 1, {1, 2, 6}, {1, 4, 6}, {kMiddleRepaired}},
    {"RM does not repair the acting module", "RM", 2, {4, 1, 6}, {4, 1, 6}, {}},
    {"RM looks at the nearest module only", "RM", 3, {1, 5, 2}, {1, 5, 2}, {}},
    {"RM at the last position repairs the left neighbour", "RM", 3, {1, 2, 2}, {1, 4, 2}, {kMiddleRepaired}},
};
// clang-format on

TEST(Effect, RepairsOfTheActingModuleAndItsNeighbours) {
    for (const RepairCase& c : kRepairCases) {
        SCOPED_TRACE(c.what);
        Table t;
        putUsualRow(t.state);
        setCounters(t.state, {});
        // The card numbers 11 to 13 differ from positions 1 to 3, so lives are set and read by
        // card number, not by position.
        const std::int16_t cards[] = {kLeftCard, kMiddleCard, kRightCard};
        for (int i = 0; i < 3; ++i)
            t.state.Cards[cards[i]].Life = c.livesBefore[static_cast<std::size_t>(i)];

        // Example: R3 at position 2 with life 1 of 5 restores 2, giving 3; with life 4 it stops at
        // 5.
        t.rules.Effect(c.code, c.position);

        std::vector<std::int16_t> after;
        for (std::int16_t card : cards)
            after.push_back(t.state.Cards[card].Life);
        EXPECT_EQ(after, c.livesAfter);
        EXPECT_EQ(t.view.log, c.log);
        EXPECT_TRUE(t.view.boxes.empty());
        // Repairs leave every counter at its default.
        expectCounters(t.state, {});
    }
}

// Cards 11 to 16 named "Модуль 11" to "Модуль 16", each at the life of its
// number minus 10, resting at every step; `row` gives the card at each
// position, 0 for none.
void putRow(GameState& state, const std::vector<std::int16_t>& row, std::int16_t deckPos) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        std::int16_t card = row[i];
        if (card == 0) continue;
        CardRec module = makeCard("Модуль " + std::to_string(card), 1, 6, "1", "00");
        // Card 16 has life 6, card 13 life 3 and so on, so the damage in a DL line shows which
        // card was found: row {12, 13, 16} at position 3 finds 13 and deals 3.
        module.Life = static_cast<std::int16_t>(card - 10);
        putModule(state, static_cast<std::int16_t>(i + 1), card, module);
    }
    // DeckPos bounds the rightward search; kRightCases show it reaching DeckPos itself but not
    // going past it.
    state.DeckPos = deckPos;
}

// The line each out-of-turn step writes for the stepped card.
Line stepped(std::int16_t card) {
    return {"Модуль " + std::to_string(card) + ": +1 цикл", kYellow};
}

struct NeighbourCase {
    const char* what;
    std::vector<std::int16_t> row;
    std::int16_t deckPos;
    std::int16_t position;
    std::vector<Line> log;
};

// DL names the left neighbour through its life; a "C" step with a draw of 0
// never turns left, so it names the right neighbour.
// clang-format off
const NeighbourCase kLeftCases[] = {
    {"the nearest module to the left", {12, 13, 16}, 4, 3, {{"Модуль 16: -3 (Щит:  1  Жизни:  10)", kRed}}},
    {"empty positions are passed over", {11, 0, 0, 16}, 5, 4,
     {{"Модуль 16: -1 (Щит:  3  Жизни:  10)", kRed}}},
    {"the search goes down to position 1", {14, 0, 16}, 4, 3,
     {{"Модуль 16: -4 (Щит:  0  Жизни:  10)", kRed}}},
    {"none when every position to the left is empty", {0, 0, 16}, 4, 3, {}},
    {"none at position 1", {16, 14}, 3, 1, {}},
};
// clang-format on

// clang-format off
const NeighbourCase kRightCases[] = {
    {"the nearest module to the right", {16, 13, 14}, 4, 1, {stepped(13)}},
    {"empty positions are passed over", {16, 0, 14}, 4, 1, {stepped(14)}},
    {"the search reaches DeckPos itself", {16, 0, 14}, 3, 1, {stepped(14)}},
    {"the search stops at DeckPos", {16, 0, 0, 14}, 3, 1, {}},
    {"no search from the position just below DeckPos", {12, 16, 14}, 3, 2, {}},
    {"none when the row ends at the acting module", {12, 16}, 3, 2, {}},
};
// clang-format on

TEST(Effect, LeftNeighbourSearch) {
    for (const NeighbourCase& c : kLeftCases) {
        SCOPED_TRACE(c.what);
        Table t;
        // Shield 4 lets damage of up to 4 show in the shield alone, so the lives stay at 10 in
        // every found case.
        putRow(t.state, c.row, c.deckPos);
        t.state.Shield = 4;
        t.rules.Effect("DL", c.position);
        EXPECT_EQ(t.view.log, c.log);
    }
}

TEST(Effect, RightNeighbourSearch) {
    for (const NeighbourCase& c : kRightCases) {
        SCOPED_TRACE(c.what);
        // One draw of 0.0, never above 0.5, so C always looks right; a draw is still taken when no
        // neighbour is found.
        Table t({0.0});
        putRow(t.state, c.row, c.deckPos);
        t.rules.Effect("C", c.position);
        EXPECT_EQ(t.view.log, c.log);
        EXPECT_EQ(t.random.drawsTaken(), 1u);
    }
}

// Three calls at position 2. Left card 11 with life 1 deals 1, lives 10 to 9. Its life set to 3
// deals 3, 9 to 6. Card 15 with life 5 put at position 1 deals 5, 6 to 1. A cached neighbour or
// cached life would repeat a number.
TEST(Effect, NeighboursAreFoundAfreshAtEveryCall) {
    Table t;
    putRow(t.state, {11, 16}, 3);
    t.state.Shield = 0;
    t.rules.Effect("DL", 2);
    t.state.Cards[11].Life = 3;
    t.rules.Effect("DL", 2);
    // putRow places card 15 at position 1 over the previous card, so the next DL must find the new
    // occupant.
    putRow(t.state, {15, 16}, 3);
    t.rules.Effect("DL", 2);
    std::vector<Line> expected = {{"Модуль 16: -1 (Щит:  0  Жизни:  9)", kRed},
                                  {"Модуль 16: -3 (Щит:  0  Жизни:  6)", kRed},
                                  {"Модуль 16: -5 (Щит:  0  Жизни:  1)", kRed}};
    EXPECT_EQ(t.view.log, expected);
}

struct StepCase {
    const char* what;
    std::vector<std::int16_t> row;
    std::int16_t position;
    double draw;
    std::int16_t steppedCard; // 0 for none
};

// clang-format off
const StepCase kStepCases[] = {
    {"above 0.5 the left neighbour acts", {11, 16, 13}, 2, 0.7, 11},
    {"exactly 0.5 is not above: the right one acts", {11, 16, 13}, 2, 0.5, 13},
    {"below 0.5 the right one acts", {11, 16, 13}, 2, 0.2, 13},
    {"only a left neighbour, above 0.5", {11, 16}, 2, 0.51, 11},
    {"only a left neighbour, exactly 0.5", {11, 16}, 2, 0.5, 0},
    {"only a left neighbour, draw 0", {11, 16}, 2, 0.0, 0},
    {"at position 1 the right one acts on a high draw", {16, 13}, 1, 0.99, 13},
    {"at position 1 the right one acts on a low draw", {16, 13}, 1, 0.0, 13},
    {"a lone module steps nobody", {16}, 1, 0.9, 0},
    {"a lone module steps nobody on a low draw either", {16}, 1, 0.1, 0},
};
// clang-format on

TEST(Effect, CyclesOneNeighbourOutOfTurnOnOneDraw) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(c.what);
        Table t({c.draw});
        // DeckPos is one past the last position, so every module in the row can be found on the
        // right.
        putRow(t.state, c.row, static_cast<std::int16_t>(c.row.size() + 1));
        std::vector<std::int16_t> expectedCycles = cyclePositions(t.state);
        if (c.steppedCard != 0) expectedCycles[static_cast<std::size_t>(c.steppedCard - 1)] = 1;

        // A left or right neighbour is picked by one draw compared with 0.5. A strictly higher
        // draw picks the left, and anything else picks the right. The step is skipped when that
        // side has no module.
        t.rules.Effect("C", c.position);

        // Exactly one draw per C, even for a lone module that steps nobody.
        EXPECT_EQ(t.random.drawsTaken(), 1u);
        EXPECT_EQ(cyclePositions(t.state), expectedCycles);
        EXPECT_EQ(t.view.log,
                  c.steppedCard ? std::vector<Line>{stepped(c.steppedCard)} : std::vector<Line>{});
        EXPECT_EQ(t.view.calls.size(), t.view.log.size())
            << "an out-of-turn step draws nothing and does not pause";
    }
}

// Only the first character chooses the family; "я" after C is ignored and the draw 0.0 steps the
// right neighbour.
TEST(Effect, AnyCharacterAfterCCountsAsC) {
    Table t({0.0});
    putRow(t.state, {16, 13}, 3);
    t.rules.Effect("Cя", 1);
    EXPECT_EQ(t.view.log, std::vector<Line>{stepped(13)});
}

// The draw 0.9 steps the left neighbour. Its cycle "01" at position 0 advances to 1, reads '1' and
// carries out Effect1, D2. Shield 1 takes 1 and the lives take 1, giving 9. Its cycle line follows
// that damage line.
TEST(Effect, TheNeighboursOwnLinesComeBeforeItsCycleLine) {
    Table t({0.9});
    CardRec gunner = makeCard("Пушка", 1, 6, "1", "01", "D2");
    CardRec caller = makeCard("Ретранслятор", 1, 6, "1", "1", "C");
    putModule(t.state, 1, 14, gunner);
    putModule(t.state, 2, 15, caller);
    t.state.Shield = 1;

    t.rules.Effect("C", 2);

    std::vector<Line> expected = {{"Пушка: -2 (Щит:  0  Жизни:  9)", kRed}, {"Пушка: +1 цикл", kYellow}};
    EXPECT_EQ(t.view.log, expected);
    EXPECT_EQ(t.state.Cards[14].CyclePos, 1);
    // The acting module itself is not stepped by its own C.
    EXPECT_EQ(t.state.Cards[15].CyclePos, 0);
}

// The draw 0.8 steps position 2. Its cycle "02" advances to 1, reads '2' and carries out DL as
// position 2, finding position 1 with life 5: lives 10 to 5.
TEST(Effect, TheNeighbourActsForItsOwnPosition) {
    // The neighbour's DL finds the neighbour's own left neighbour.
    Table t({0.8});
    CardRec far = makeCard("Дальний", 1, 6, "1");
    far.Life = 5;
    putModule(t.state, 1, 11, far);
    putModule(t.state, 2, 12, makeCard("Ближний", 1, 6, "1", "02", "D1", "DL"));
    putModule(t.state, 3, 13, makeCard("Зачинщик", 1, 6, "1"));
    t.state.Shield = 0;

    t.rules.Effect("C", 3);

    std::vector<Line> expected = {{"Ближний: -5 (Щит:  0  Жизни:  5)", kRed}, {"Ближний: +1 цикл", kYellow}};
    EXPECT_EQ(t.view.log, expected);
}

struct CiklCase {
    const char* what;
    std::string cycle;
    std::int16_t cyclePos;
    std::vector<Line> log;
    std::int16_t cyclePosAfter;
};

// clang-format off
const CiklCase kCiklCases[] = {
    {"a 1 carries out Effect1", "0121", 0, {{"Модуль: -1 (Щит:  3  Жизни:  10)", kRed}}, 1},
    {"a 2 carries out Effect2", "0121", 1, {{"Модуль: -2 (Щит:  2  Жизни:  10)", kRed}}, 2},
    {"after the last character comes the first", "12", 1, {{"Модуль: -1 (Щит:  3  Жизни:  10)", kRed}}, 0},
    {"another character rests", "1x2", 0, {}, 1},
    {"a rest after the last character", "0121", 3, {}, 0},
    {"a one-character cycle repeats", "2", 0, {{"Модуль: -2 (Щит:  2  Жизни:  10)", kRed}}, 0},
    {"an empty cycle never acts", "", 0, {}, 0},
};
// clang-format on

TEST(Cikl, StepsTheCardOnceAndCarriesOutItsCode) {
    for (const CiklCase& c : kCiklCases) {
        SCOPED_TRACE(c.what);
        Table t;
        CardRec card = makeCard("Модуль", 1, 6, "1", c.cycle, "D1", "D2");
        card.CyclePos = c.cyclePos;
        putModule(t.state, 4, 9, card);
        // Shield 4 makes D1 and D2 show in the shield alone, as in the expected lines.
        t.state.Shield = 4;

        // Cikl takes the card number, then the position. Example: "0121" at 0 advances to 1, reads
        // '1' and carries out D1. At 3 it wraps to 0 and reads '0', a rest.
        t.rules.Cikl(9, 4);

        EXPECT_EQ(t.view.log, c.log);
        EXPECT_EQ(t.state.Cards[9].CyclePos, c.cyclePosAfter);
        // The stored position is checked after every case, including rests, and an empty cycle
        // stays at 0.
        EXPECT_EQ(t.view.calls.size(), t.view.log.size())
            << "an out-of-turn step draws nothing and does not pause";
    }
}

// The code "q" is unknown. Its text goes to a message box, and the card's position still moves
// from 0 to 1.
TEST(Cikl, AnUnknownCodeIsReportedAndTheStepStillStored) {
    Table t;
    putModule(t.state, 1, 9, makeCard("Модуль", 1, 6, "1", "01", "q"));
    t.rules.Cikl(9, 1);
    EXPECT_EQ(t.view.boxes, std::vector<std::string>{"q"});
    EXPECT_EQ(t.state.Cards[9].CyclePos, 1);
}

// Two modules whose next step is "C": the first has no left neighbour and
// always makes the second act; the second turns back to the first on every
// draw above 0.5, which repeats the first module's same step.
TEST(Effect, ChainOfOutOfTurnStepsBetweenTwoModules) {
    // The draws: first module (any), second turns left, first (any), second
    // stops on exactly 0.5; then the second module's own step in the core's
    // turn stops at once.
    Table t({0.1, 0.9, 0.3, 0.5, 0.2});
    // A repeated step of the wrong position would deal damage instead.
    putModule(t.state, 1, 7, makeCard("Первый", 1, 6, "1", "012", "C", "D1"));
    putModule(t.state, 2, 8, makeCard("Второй", 1, 6, "1", "0112", "C", "D2"));

    // One full AI turn: both modules step in position order, and each out-of-turn step is written
    // before the board is shown.
    t.rules.AI();

    std::vector<Line> expected = {
        {"Второй: +1 цикл", kYellow}, {"Первый: +1 цикл", kYellow}, {"Второй: +1 цикл", kYellow}};
    EXPECT_EQ(t.view.log, expected);
    // All three cycle lines come before the first ShowBoard, so the whole chain runs inside the
    // first module's step.
    std::vector<std::string> calls = {"Dtext 65535 Второй: +1 цикл",
                                      "Dtext 65535 Первый: +1 цикл",
                                      "Dtext 65535 Второй: +1 цикл",
                                      "ShowBoard",
                                      "ShowActiveCard 1 255",
                                      "Pause 500",
                                      "ShowBoard",
                                      "ShowActiveCard 2 255",
                                      "Pause 500",
                                      "hideActiveCard"};
    EXPECT_EQ(t.view.calls, calls);
    // Five draws: four for the chain and one for the second module's own C.
    EXPECT_EQ(t.random.drawsTaken(), 5u);
    EXPECT_EQ(t.state.Cards[7].CyclePos, 1);
    EXPECT_EQ(t.state.Cards[8].CyclePos, 2);
    // Lives at 10 and the first module at position 1 show that no D1 or D2 was carried out
    // anywhere in the chain.
    EXPECT_EQ(t.state.Lives, 10);
}

struct HitCase {
    const char* what;
    std::int16_t shield, lives, damage;
    std::int16_t shieldAfter, livesAfter;
    std::string line;
};

// clang-format off
const HitCase kHitCases[] = {
    {"the shield absorbs all", 4, 10, 3, 1, 10, "Ядро: -3 (Щит:  1  Жизни:  10)"},
    {"the shield absorbs exactly all", 4, 10, 4, 0, 10, "Ядро: -4 (Щит:  0  Жизни:  10)"},
    {"the rest is lost from the lives", 1, 10, 3, 0, 8, "Ядро: -3 (Щит:  0  Жизни:  8)"},
    {"no damage changes nothing", 0, 10, 0, 0, 10, "Ядро: -0 (Щит:  0  Жизни:  10)"},
    {"lives at 0 lose", 0, 3, 3, 0, 0, "Ядро: -3 (Щит:  0  Жизни:  0)"},
    {"negative lives show their sign and no blank", 0, 2, 5, 0, -3, "Ядро: -5 (Щит:  0  Жизни: -3)"},
    {"two-digit damage", 2, 10, 20, 0, -8, "Ядро: -20 (Щит:  0  Жизни: -8)"},
};
// clang-format on

TEST(PlDamage, TakesTheShieldFirstAndWritesTheHitLine) {
    for (const HitCase& c : kHitCases) {
        SCOPED_TRACE(c.what);
        Table t;
        // The second argument of PlDamage picks the card whose name starts the line; no module is
        // put on the board.
        t.state.Cards[3] = makeCard("Ядро", 1, 6, "1");
        t.state.Shield = c.shield;
        t.state.Lives = c.lives;

        // The shield takes as much as it can first, and only the rest comes off the lives.
        // Example: shield 1 and damage 3 leave shield 0 and lives 10 − 2 = 8.
        t.rules.PlDamage(c.damage, 3);

        EXPECT_EQ(t.state.Shield, c.shieldAfter);
        EXPECT_EQ(t.state.Lives, c.livesAfter);
        EXPECT_EQ(t.view.log, (std::vector<Line>{{c.line, kRed}}));
        // A defeat is lives at 0 or below: lives 3 with damage 3 reach exactly 0 and lose.
        bool lost = c.livesAfter <= 0;
        EXPECT_EQ(t.state.GameOver, lost);
        EXPECT_EQ(t.view.endScreens, std::vector<std::string>(lost ? 1 : 0, kDefeat));
        // One log line, plus one end screen on a defeat.
        EXPECT_EQ(t.view.calls.size(), lost ? 2u : 1u);
    }
}

// GameOver does not stop later hits. Each hit with lives at 0 or below, even a hit of 0, shows the
// end screen again. The first hit, 5 against lives 2, leaves −3.
TEST(PlDamage, EveryFurtherHitAfterTheDefeatShowsTheEndScreenAgain) {
    Table t;
    t.state.Cards[5] = makeCard("Бур", 1, 6, "1");
    t.state.Cards[6] = makeCard("Луч", 1, 6, "1");
    t.state.Lives = 2;

    t.rules.PlDamage(5, 5);
    t.rules.PlDamage(0, 6);
    t.rules.PlDamage(1, 6);

    std::vector<std::string> calls = {"Dtext 255 Бур: -5 (Щит:  0  Жизни: -3)", "MsgEND " + kDefeat,
                                      "Dtext 255 Луч: -0 (Щит:  0  Жизни: -3)", "MsgEND " + kDefeat,
                                      "Dtext 255 Луч: -1 (Щит:  0  Жизни: -4)", "MsgEND " + kDefeat};
    EXPECT_EQ(t.view.calls, calls);
    EXPECT_TRUE(t.state.GameOver);
}

} // namespace
