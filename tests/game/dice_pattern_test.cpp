#include "game/dice_pattern.h"

#include "tests/game/rules_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace game;
using namespace game::test;

struct FormCase {
    const char* pattern;
    PatternKind kind;
    int first;
    int third;
};

// The form is chosen by the length in characters, then by one character; the
// values are the digits of the 1st and 3rd characters, 0 for any non-digit.
const FormCase kFormCases[] = {
    {"", PatternKind::None, 0, 0},
    {"5", PatternKind::None, 5, 0},
    {"5+", PatternKind::None, 5, 0},
    {"2/5", PatternKind::OneOf, 2, 5},
    {"3+4", PatternKind::Pair, 3, 4},
    {"1=6", PatternKind::Double, 1, 6},
    {"9>3", PatternKind::Above, 9, 3},
    {"x<3", PatternKind::Below, 0, 3},
    {"x>y", PatternKind::Above, 0, 0},
    {"2-5", PatternKind::None, 2, 5},
    {"2 5", PatternKind::None, 2, 5},
    {"5++", PatternKind::Pair, 5, 0},
    {"5..+", PatternKind::Triple, 5, 0},
    {"6+6+6", PatternKind::Triple, 6, 6},
    {"111+11", PatternKind::Triple, 1, 1},
    {"abc=", PatternKind::Sum, 0, 0},
    {"1+2=3", PatternKind::Sum, 1, 2},
    {"1234", PatternKind::None, 1, 3},
    {"5/5/5", PatternKind::None, 5, 5},
    {"2/5 ", PatternKind::None, 2, 5},
    // Each Cyrillic letter is one character, however many bytes it takes.
    {"ж/5", PatternKind::OneOf, 0, 5},
    {"5/ж", PatternKind::OneOf, 5, 0},
    {"ж=ж", PatternKind::Double, 0, 0},
    {"5ж+", PatternKind::None, 5, 0},
    {"1ж2=", PatternKind::Sum, 1, 2},
    {"ааа+", PatternKind::Triple, 0, 0},
};

TEST(PatternForm, IsChosenByLengthInCharactersThenByOneCharacter) {
    for (const FormCase& c : kFormCases) {
        SCOPED_TRACE(std::string("pattern \"") + c.pattern + "\"");
        PatternForm form = choosePatternForm(c.pattern);
        EXPECT_EQ(form.kind, c.kind);
        // Only the values that the form compares with are checked.
        bool readsFirst =
            c.kind == PatternKind::OneOf || c.kind == PatternKind::Pair || c.kind == PatternKind::Triple;
        bool readsThird = c.kind == PatternKind::OneOf || c.kind == PatternKind::Pair ||
                          c.kind == PatternKind::Above || c.kind == PatternKind::Below;
        if (readsFirst) {
            EXPECT_EQ(form.first, c.first);
        }
        if (readsThird) {
            EXPECT_EQ(form.third, c.third);
        }
    }
}

TEST(PatternForm, ReadsOneTwoOrThreeSlots) {
    EXPECT_EQ(slotsRead(PatternKind::OneOf), 1);
    EXPECT_EQ(slotsRead(PatternKind::Above), 1);
    EXPECT_EQ(slotsRead(PatternKind::Below), 1);
    EXPECT_EQ(slotsRead(PatternKind::Pair), 2);
    EXPECT_EQ(slotsRead(PatternKind::Double), 2);
    EXPECT_EQ(slotsRead(PatternKind::Triple), 3);
    EXPECT_EQ(slotsRead(PatternKind::Sum), 3);
}

struct FacesCase {
    const char* pattern;
    std::int16_t d1, d2, d3; // 0 leaves the slot free
    int hits;
};

const FacesCase kFacesCases[] = {
    // One-of: slot 1 only.
    {"2/5", 2, 0, 0, 1},
    {"2/5", 5, 0, 0, 1},
    {"2/5", 3, 0, 0, 0},
    {"2/5", 0, 2, 0, 0},
    {"2/5", 2, 6, 6, 1},
    {"a/5", 5, 0, 0, 1},
    // Pair: slots 1 and 2, either order.
    {"3+4", 3, 4, 0, 1},
    {"3+4", 4, 3, 0, 1},
    {"3+4", 3, 3, 0, 0},
    {"3+4", 4, 4, 0, 0},
    {"3+4", 3, 0, 4, 0},
    {"3+4", 3, 4, 1, 1},
    {"3+3", 3, 3, 0, 1},
    {"3+3", 3, 4, 0, 0},
    // Double: slots 1 and 2 equal, the digits not read.
    {"1=6", 2, 2, 0, 1},
    {"1=6", 1, 6, 0, 0},
    {"x=y", 4, 4, 0, 1},
    {"1=6", 2, 0, 2, 0},
    // Above and below: slot 1 against the 3rd character.
    {"x>3", 4, 0, 0, 1},
    {"x>3", 3, 0, 0, 0},
    {"9>3", 6, 0, 0, 1},
    {"x>y", 1, 0, 0, 1},
    {"x>6", 6, 0, 0, 0},
    {"x>3", 0, 6, 0, 0},
    {"x<3", 2, 0, 0, 1},
    {"x<3", 3, 0, 0, 0},
    {"x<y", 1, 0, 0, 0},
    {"x<1", 1, 0, 0, 0},
    {"9<9", 6, 0, 0, 1},
    // Three characters with any other middle character never score.
    {"2-5", 2, 0, 0, 0},
    {"2 5", 5, 0, 0, 0},
    {"2ж5", 2, 5, 0, 0},
    // Triple: slots 1 to 3 all show the 1st character.
    {"6+6+6", 6, 6, 6, 1},
    {"6+6+6", 6, 6, 5, 0},
    {"6+6+6", 6, 6, 0, 0},
    {"5..+", 5, 5, 5, 1},
    {"5..+", 5, 5, 4, 0},
    {"1+2+3", 1, 1, 1, 1},
    {"1+2+3", 1, 2, 3, 0},
    {"x+++", 1, 1, 1, 0},
    // Sum: slot 3 holds the sum of slots 1 and 2, whatever the digits spell.
    {"1+2=3", 2, 2, 4, 1},
    {"1+2=3", 4, 2, 2, 0},
    {"1+2=3", 1, 2, 3, 1},
    {"1+2=3", 3, 3, 6, 1},
    {"1+2=3", 2, 2, 0, 0},
    {"abc=", 1, 1, 2, 1},
    {"====", 1, 1, 2, 1},
    // Other lengths and 4th characters never score.
    {"", 1, 1, 1, 0},
    {"1", 1, 1, 1, 0},
    {"1+", 1, 1, 1, 0},
    {"==", 1, 1, 1, 0},
    {"1234", 1, 2, 3, 0},
    {"2/5 ", 2, 0, 0, 0},
    {"5/5/5", 5, 5, 5, 0},
    // Cyrillic letters count as one character each.
    {"ж/5", 5, 0, 0, 1},
    {"5/ж", 5, 0, 0, 1},
    {"ж>3", 4, 0, 0, 1},
    {"ж=ж", 3, 3, 0, 1},
    {"5ж+", 5, 5, 5, 0},
    {"1ж2=", 1, 1, 2, 1},
    {"жжж=", 2, 2, 4, 1},
};

// One module at position 1 with three slots; the faces go into combination 4.
GameState moduleWithFaces(const std::string& pattern, std::int16_t d1, std::int16_t d2, std::int16_t d3,
                          std::int16_t slots = 3) {
    GameState state = startedState();
    putModule(state, 1, 7, makeCard("M", slots, 3, pattern));
    const std::int16_t faces[] = {d1, d2, d3};
    for (std::int16_t slot = 1; slot <= 3; ++slot) {
        if (faces[slot - 1] != 0) layDie(state, slot, faces[slot - 1], 1, 4, slot);
    }
    return state;
}

TEST(CountHits, ScoresACombinationByItsFormAgainstTheFacesInTheSlotsItReads) {
    for (const FacesCase& c : kFacesCases) {
        SCOPED_TRACE(std::string("pattern \"") + c.pattern + "\" faces " + std::to_string(c.d1) + " " +
                     std::to_string(c.d2) + " " + std::to_string(c.d3));
        GameState state = moduleWithFaces(c.pattern, c.d1, c.d2, c.d3);
        EXPECT_EQ(countHits(state, 1), c.hits);
    }
}

TEST(CombinationScores, AgreesWithTheFacesTable) {
    for (const FacesCase& c : kFacesCases) {
        SCOPED_TRACE(std::string("pattern \"") + c.pattern + "\" faces " + std::to_string(c.d1) + " " +
                     std::to_string(c.d2) + " " + std::to_string(c.d3));
        EXPECT_EQ(combinationScores(choosePatternForm(c.pattern), c.d1, c.d2, c.d3), c.hits == 1);
    }
}

TEST(CountHits, CountsEveryScoringCombinationOfThePosition) {
    GameState state = startedState();
    putModule(state, 2, 9, makeCard("M", 1, 3, "x>3"));
    layDie(state, 1, 6, 2, 1, 1);
    layDie(state, 2, 2, 2, 2, 1);
    layDie(state, 3, 4, 2, 5, 1);
    layDie(state, 4, 5, 2, 10, 1);
    EXPECT_EQ(countHits(state, 2), 3);
}

TEST(CountHits, TenScoringCombinationsAreTenHits) {
    GameState state = startedState();
    putModule(state, 1, 9, makeCard("M", 1, 6, "1/6"));
    for (std::int16_t c = 1; c <= kCombinations; ++c)
        layDie(state, c, 6, 1, c, 1);
    EXPECT_EQ(countHits(state, 1), 10);
}

TEST(CountHits, ReadsOnlyThePositionAsked) {
    GameState state = startedState();
    putModule(state, 1, 9, makeCard("M", 1, 3, "x>0"));
    putModule(state, 2, 10, makeCard("N", 1, 3, "x>0"));
    layDie(state, 1, 6, 2, 1, 1);
    EXPECT_EQ(countHits(state, 1), 0);
    EXPECT_EQ(countHits(state, 2), 1);
}

TEST(CountHits, ChangesNoState) {
    GameState state = moduleWithFaces("3+4", 3, 4, 0);
    const GameState before = state;
    EXPECT_EQ(countHits(state, 1), 1);
    EXPECT_EQ(state.CardCub, before.CardCub);
    EXPECT_EQ(state.CubValue, before.CubValue);
    EXPECT_EQ(state.CubPlace, before.CubPlace);
    EXPECT_EQ(state.Cards, before.Cards);
    EXPECT_EQ(state.ActiveCard, before.ActiveCard);
}

// The dice go only into slots 1 to Slots, so a form that reads more slots
// than the card has never finds them all filled.
struct ShortCardCase {
    const char* pattern;
    std::int16_t slots;
};

const ShortCardCase kShortCards[] = {
    {"3+4", 1}, {"1=1", 1}, {"6+6+6", 1}, {"6+6+6", 2}, {"1+2=3", 2},
};

TEST(CountHits, AFormNeedingMoreSlotsThanTheCardHasNeverScores) {
    for (const ShortCardCase& c : kShortCards) {
        SCOPED_TRACE(std::string("pattern \"") + c.pattern + "\" slots " + std::to_string(c.slots));
        GameState state = startedState();
        putModule(state, 1, 7, makeCard("M", c.slots, 3, c.pattern));
        std::int16_t die = 1;
        for (std::int16_t comb = 1; comb <= 3; ++comb) {
            for (std::int16_t slot = 1; slot <= c.slots; ++slot)
                layDie(state, die++, 3, 1, comb, slot);
        }
        EXPECT_EQ(countHits(state, 1), 0);
    }
}

TEST(CountHits, TheSlotsReadDoNotDependOnTheCardsSlots) {
    GameState state = moduleWithFaces("3+4", 3, 4, 0, 1);
    EXPECT_EQ(countHits(state, 1), 1);
    state = moduleWithFaces("2/5", 0, 2, 0, 3);
    EXPECT_EQ(countHits(state, 1), 0);
}

} // namespace
