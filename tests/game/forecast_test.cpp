/*
 * Tests Rules::ShowDamageCard and Rules::CalcDamageCard against fixed tables of cases. The
 * forecast test builds a fresh started table with four modules for each case. It sets the tested
 * module's cycle, its position in the cycle, its two effect codes, and the game's Razum and Power.
 * It then checks the label text and colour at position 2, checks that the other positions stay a
 * white " 0", and checks that nothing else changes. The damage test reuses one table and calls
 * CalcDamageCard directly with a code and a left card.
 */
#include "game/rules.h"

#include "tests/game/recording_view.h"
#include "tests/game/rules_fixture.h"
#include "tests/game/scripted_random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace game;
using game::test::makeCard;
using game::test::putModule;
using game::test::RecordingView;
using game::test::ScriptedRandom;

// A started game that may draw nothing at random.
using Table = game::test::RulesTable;

// Four modules; the one at position 1 (card 11) has 2 of its 5 life points,
// those at positions 3 and 4 rest at their next step. The card at position 2
// (card 12) is the one a test looks at.
void putRowAround(GameState& state, CardRec tested) {
    // Life is lowered to 2 below the card's 5 so that a DL forecast on position 2 shows the
    // current life, not the printed one. Positions 1, 3 and 4 all have the cycle "0", so each of
    // them rests.
    CardRec left = makeCard("Левый", 1, 5, "1", "0", "D5", "D5");
    left.Life = 2;
    putModule(state, 1, 11, left);
    putModule(state, 2, 12, std::move(tested));
    putModule(state, 3, 13, makeCard("Третий", 1, 6, "1", "0", "D5", "D5"));
    putModule(state, 4, 14, makeCard("Четвёртый", 1, 6, "1", "0", "D5", "D5"));
}

// One forecast case: the tested module's cycle string and CyclePos, its Effect1 and Effect2 codes,
// the game's Razum and Power, and the label text and colour expected at position 2.
struct ForecastCase {
    const char* what;
    std::string cycle;
    std::int16_t cyclePos;
    std::string effect1, effect2;
    std::int16_t razum, power;
    std::string text;
    Colour colour;
};

// clang-format off
const ForecastCase kForecastCases[] = {
    {"D1 next", "01", 0, "D1", "D5", 0, 0, " 1", kRed},
    {"a 2 in the cycle reads Effect2", "012", 1, "D1", "D4", 0, 0, " 4", kRed},
    {"D5 next", "02", 0, "D1", "D5", 0, 0, " 5", kRed},
    {"at the last character the first is read", "12", 1, "D3", "D1", 0, 0, " 3", kRed},
    {"past the end the first is read", "21", 7, "D1", "D2", 0, 0, " 2", kRed},
    {"a one-character cycle", "1", 0, "D3", "D1", 0, 0, " 3", kRed},
    {"a rest step", "10", 0, "D5", "D5", 0, 0, " 0", kWhite},
    {"a letter in the cycle rests", "1x", 0, "D5", "D5", 0, 0, " 0", kWhite},
    {"the digit 3 rests", "13", 0, "D5", "D5", 0, 0, " 0", kWhite},
    {"an empty cycle rests", "", 0, "D5", "D5", 0, 0, " 0", kWhite},
    {"a third character never matters", "01", 0, "D2я", "", 0, 0, " 2", kRed},
    {"DU with Mind 5", "01", 0, "DU", "", 5, 0, " 3", kRed},
    {"DU with Mind 6", "01", 0, "DU", "", 6, 0, " 6", kRed},
    {"DP with Power 7", "01", 0, "DP", "", 0, 7, " 7", kRed},
    {"DP with Power 0", "01", 0, "DP", "", 3, 0, " 0", kWhite},
    {"DS deals the Mind", "01", 0, "DS", "", 4, 9, " 4", kRed},
    {"DA at the top", "01", 0, "DA", "", 10, 10, " 20", kRed},
    {"DM counts the four modules", "01", 0, "DM", "", 0, 0, " 4", kRed},
    {"DL reads the left module's current life", "01", 0, "DL", "", 0, 0, " 2", kRed},
    {"C forecasts nothing", "01", 0, "C", "", 0, 0, " 0", kWhite},
    {"A forecasts nothing", "01", 0, "A", "", 0, 0, " 0", kWhite},
    {"L forecasts nothing", "01", 0, "L", "", 0, 0, " 0", kWhite},
    {"L6 forecasts nothing", "01", 0, "L6", "", 10, 0, " 0", kWhite},
    {"H forecasts nothing", "01", 0, "H", "", 0, 0, " 0", kWhite},
    {"S forecasts nothing", "01", 0, "S", "", 0, 0, " 0", kWhite},
    {"P forecasts nothing", "01", 0, "P", "", 0, 0, " 0", kWhite},
    {"R3 forecasts nothing", "01", 0, "R3", "", 0, 0, " 0", kWhite},
    {"RM forecasts nothing", "01", 0, "RM", "", 0, 0, " 0", kWhite},
    {"D alone forecasts nothing", "01", 0, "D", "", 0, 0, " 0", kWhite},
    {"D9 forecasts nothing", "01", 0, "D9", "", 0, 0, " 0", kWhite},
    {"a lower-case d forecasts nothing", "01", 0, "d3", "", 0, 0, " 0", kWhite},
    {"a Cyrillic D forecasts nothing", "01", 0, "Д3", "", 0, 0, " 0", kWhite},
    {"a leading blank forecasts nothing", "01", 0, " D3", "", 0, 0, " 0", kWhite},
    {"the empty code forecasts nothing", "01", 0, "", "D5", 0, 0, " 0", kWhite},
};
// clang-format on

TEST(ShowDamageCard, ForecastsTheNextStepOfEachModule) {
    // Each case gets its own Table so that a case cannot leak Razum, Power or label state into the
    // next one.
    for (const ForecastCase& c : kForecastCases) {
        SCOPED_TRACE(c.what);
        Table t;
        CardRec tested = makeCard("Проверяемый", 1, 6, "1", c.cycle, c.effect1, c.effect2);
        tested.CyclePos = c.cyclePos;
        putRowAround(t.state, tested);
        t.state.Razum = c.razum;
        t.state.Power = c.power;
        // A copy of the card table is taken before the call, so the test can show that a forecast
        // only reads the state.
        const CardTable cardsBefore = t.state.Cards;

        t.rules.ShowDamageCard();

        // Only position 2 varies from case to case. For example, cycle "012" at CyclePos 1 reads
        // '1' and picks Effect1 D1, giving " 1" in red. Cycle "21" at CyclePos 7 is past the end,
        // so it reads '2' and picks Effect2 D2, giving " 2".
        EXPECT_EQ(t.view.forecastText[2], c.text);
        EXPECT_EQ(t.view.forecastColour[2], c.colour);
        // The three neighbours have the cycle "0", so each must show a white " 0" whatever the
        // tested module does.
        for (int position : {1, 3, 4}) {
            EXPECT_EQ(t.view.forecastText[position], " 0") << position;
            EXPECT_EQ(t.view.forecastColour[position], kWhite) << position;
        }
        // A forecast must neither log a line nor open a message box.
        EXPECT_TRUE(t.view.log.empty());
        EXPECT_TRUE(t.view.boxes.empty());
        EXPECT_EQ(t.state.Cards, cardsBefore);
        EXPECT_EQ(t.state.Razum, c.razum);
        EXPECT_EQ(t.state.Power, c.power);
    }
}

// A DL module at position 1 has no module to its left, so it forecasts a white " 0". The DL module
// at position 2 reads its left neighbour's Life of 3.
TEST(ShowDamageCard, DlOnTheFirstPositionForecastsNothing) {
    Table t;
    CardRec first = makeCard("Первый", 1, 6, "1", "01", "DL");
    first.Life = 3;
    putModule(t.state, 1, 12, first);
    putModule(t.state, 2, 13, makeCard("Второй", 1, 6, "1", "01", "DL"));

    t.rules.ShowDamageCard();

    EXPECT_EQ(t.view.forecastText[1], " 0");
    EXPECT_EQ(t.view.forecastColour[1], kWhite);
    EXPECT_EQ(t.view.forecastText[2], " 3");
    EXPECT_EQ(t.view.forecastColour[2], kRed);
}

// Positions 1 through 10 each get a text label, and an empty position gets an empty text and no
// colour call. A module at position 11 lies beyond the labels and gets neither.
TEST(ShowDamageCard, WritesEveryPositionInPlayAndLeavesTheEmptyOnesColour) {
    Table t;
    putModule(t.state, 1, 5, makeCard("Первый", 1, 6, "1", "01", "D2"));
    putModule(t.state, 2, 6, makeCard("Второй", 1, 6, "1", "01", "A"));
    // A module beyond the positions in play gets no label.
    putModule(t.state, 11, 7, makeCard("Лишний", 1, 6, "1", "01", "D2"));
    t.state.DeckPos = 3;
    // What an earlier turn left on the label of position 3.
    t.view.setForecastText(3, " 5");
    t.view.setForecastColour(3, kRed);
    // Only the call list is cleared, and the maps keep position 3's red. That red surviving,
    // together with the absence of any "forecastColour 3" call, shows that an empty position is
    // never recoloured.
    t.view.clearRecord();

    t.rules.ShowDamageCard();

    std::set<int> written;
    for (const auto& [position, text] : t.view.forecastText)
        written.insert(position);
    // Positions 1 to 10 are expected to be written even though only positions 1 and 2 hold
    // modules.
    EXPECT_EQ(written, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(t.view.forecastText[1], " 2");
    EXPECT_EQ(t.view.forecastColour[1], kRed);
    EXPECT_EQ(t.view.forecastText[2], " 0");
    EXPECT_EQ(t.view.forecastColour[2], kWhite);
    for (int position = 3; position <= 10; ++position)
        EXPECT_EQ(t.view.forecastText[position], "") << position;
    std::set<int> coloured;
    for (const auto& [position, colour] : t.view.forecastColour)
        coloured.insert(position);
    EXPECT_EQ(coloured, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(t.view.forecastColour[3], kRed);
    // ShowDamageCard may only touch forecast labels; any other view call fails the test.
    for (const std::string& call : t.view.calls) {
        EXPECT_TRUE(call.starts_with("forecastText ") || call.starts_with("forecastColour ")) << call;
        EXPECT_FALSE(call.starts_with("forecastColour 3 ")) << call;
    }
}

// One damage case: an effect code, the card number passed as the left card, the Razum and Power to
// set, and the damage expected.
struct DamageCase {
    std::string code;
    std::int16_t leftCard;
    std::int16_t razum, power;
    std::int16_t damage;
};

// clang-format off
const DamageCase kDamageCases[] = {
    {"D1", 0, 0, 0, 1},  {"D2", 0, 0, 0, 2},  {"D3", 0, 0, 0, 3}, {"D4", 0, 0, 0, 4},  {"D5", 0, 0, 0, 5},
    {"D5x", 0, 0, 0, 5}, {"DU", 0, 5, 0, 3},  {"DU", 0, 6, 0, 6}, {"DU", 0, 10, 0, 6}, {"DP", 0, 1, 8, 8},
    {"DP", 0, 9, 0, 0},  {"DS", 0, 7, 2, 7},  {"DA", 0, 7, 2, 9}, {"DM", 0, 0, 0, 3},  {"DL", 14, 0, 0, 3},
    {"DL", 0, 0, 0, 0},  {"DL", 16, 0, 0, 0}, {"D", 0, 5, 5, 0},  {"D0", 0, 0, 0, 0},  {"D6", 0, 0, 0, 0},
    {"Dp", 0, 0, 9, 0},  {"DМ", 0, 0, 0, 0},  {"d1", 0, 0, 0, 0}, {"Д1", 0, 0, 0, 0},  {" D1", 0, 0, 0, 0},
    {"", 0, 0, 0, 0},    {"A", 0, 0, 0, 0},   {"C", 14, 0, 0, 0}, {"L6", 0, 10, 0, 0}, {"H", 0, 0, 0, 0},
    {"S", 0, 9, 0, 0},   {"P", 0, 0, 9, 0},   {"R3", 0, 0, 0, 0}, {"RM", 0, 0, 0, 0},  {"Z", 0, 0, 0, 0},
};
// clang-format on

TEST(CalcDamageCard, TheDamageOfACodeAsThingsStand) {
    // One table serves every case, since CalcDamageCard is expected to change nothing. Only Razum
    // and Power are set before each call.
    Table t;
    CardRec left = makeCard("Левый", 1, 6, "1");
    left.Life = 3;
    // Card 14 sits at position 1 with Life 3, so {"DL", 14} yields 3. Card 16 was never placed,
    // and left card 0 names no card, so both yield 0.
    putModule(t.state, 1, 14, left);
    putModule(t.state, 2, 15, makeCard("Средний", 1, 6, "1"));
    putModule(t.state, 3, 12, makeCard("Правый", 1, 6, "1"));
    // The expected values follow these rules. DU gives 3 at Razum 5 and 6 at Razum 6 or 10. DP
    // gives Power. DS gives Razum. DA gives Razum plus Power, so 7 + 2 = 9. DM counts the three
    // modules placed here.
    for (const DamageCase& c : kDamageCases) {
        SCOPED_TRACE("[" + c.code + "] left " + std::to_string(c.leftCard));
        t.state.Razum = c.razum;
        t.state.Power = c.power;
        EXPECT_EQ(t.rules.CalcDamageCard(c.code, c.leftCard), c.damage);
    }
    // Computing a damage must make no call on the view at all.
    EXPECT_TRUE(t.view.calls.empty());
}

} // namespace
