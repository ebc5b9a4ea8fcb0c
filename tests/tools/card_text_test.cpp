// What the card faces say about each code of the card table.

#include "tools/artwork/card_text.h"

#include <gtest/gtest.h>

namespace {

using namespace artwork;

// One row type for both suites: describe is the function under test, effectSign or finalSign, and
// kind, mark and text are the expected Sign fields.
struct SignCase {
    Sign (*describe)(std::string_view code);
    const char* code;
    SignKind kind;
    const char* mark;
    const char* text;
};

// GoogleTest calls PrintTo to show a parameter, so a failing row is named by its code instead of
// the struct's raw bytes.
void PrintTo(const SignCase& c, std::ostream* os) {
    *os << '"' << c.code << '"';
}

// Effect codes and destruction codes alike.
class Signs : public testing::TestWithParam<SignCase> {};

TEST_P(Signs, TellWhatTheCodeDoes) {
    const SignCase& c = GetParam();
    // Calling through the row's function pointer lets one test body cover both effect and
    // destruction codes.
    Sign sign = c.describe(c.code);
    EXPECT_EQ(sign.kind, c.kind);
    EXPECT_EQ(sign.mark, c.mark);
    EXPECT_EQ(sign.text, c.text);
}

SignCase effect(const char* code, SignKind kind, const char* mark, const char* text) {
    return {effectSign, code, kind, mark, text};
}

SignCase destruction(const char* code, SignKind kind, const char* mark, const char* text) {
    return {finalSign, code, kind, mark, text};
}

// Traced from the rows: D1, D3 and D5 deal that much damage but D6 does nothing; L and LX give a
// plain block, while L6 adds a lasting die loss above Mind 6; R3 repairs itself and RM its
// neighbour, by 2 either way; matching is case-sensitive, a leading space makes a code unknown,
// and the empty effect has its own text.
INSTANTIATE_TEST_SUITE_P(
    Effects, Signs,
    testing::Values(effect("A", SignKind::MindPower, "Р+1 С+1", "Разум и Сила ядра +1"),
                    effect("S", SignKind::Mind, "Р+1", "Разум ядра +1"),
                    effect("P", SignKind::Power, "С+1", "Сила ядра +1"),
                    effect("D1", SignKind::Damage, "−1", "Урон 1"),
                    effect("D5", SignKind::Damage, "−5", "Урон 5"),
                    effect("D3x", SignKind::Damage, "−3", "Урон 3"), // a third character never matters
                    effect("DU", SignKind::Damage, "3/6", "Урон 3, при Разуме > 5 — 6"),
                    effect("DP", SignKind::Damage, "−С", "Урон = Сила ядра"),
                    effect("DS", SignKind::Damage, "−Р", "Урон = Разум ядра"),
                    effect("DA", SignKind::Damage, "−Р+С", "Урон = Разум + Сила"),
                    effect("DM", SignKind::Damage, "−М", "Урон = число модулей"),
                    effect("DL", SignKind::Damage, "−←", "Урон = жизнь соседа слева"),
                    effect("D", SignKind::Nothing, "—", "Нет действия"),
                    effect("D6", SignKind::Nothing, "—", "Нет действия"),
                    effect("L", SignKind::Block, "1", "Блок 1 кубика"),
                    effect("LX", SignKind::Block, "1", "Блок 1 кубика"),
                    effect("L6", SignKind::Block, "1+", "Блок 1 кубика; Разум > 6: −1 кубик навсегда"),
                    effect("H", SignKind::Shield, "1", "Щит — только 1 кубик"),
                    effect("R3", SignKind::Repair, "+2", "Ремонт себя +2"),
                    effect("RM", SignKind::Repair, "↔+2", "Ремонт соседа +2"),
                    effect("R", SignKind::Nothing, "—", "Нет действия"),
                    effect("C", SignKind::Cycle, "↻", "Сосед делает шаг цикла"),
                    effect("d1", SignKind::Unknown, "?", "Неизвестный код «d1»"), // case matters
                    effect(" D1", SignKind::Unknown, "?", "Неизвестный код « D1»"),
                    effect("", SignKind::Unknown, "?", "Пустой эффект")));

// Unlike effects, an empty destruction code means no action rather than unknown; A3 and P1 look
// known yet do nothing, and only a two-character pair with no known letters, such as XY, is
// reported unknown.
INSTANTIATE_TEST_SUITE_P(Destructions, Signs,
                         testing::Values(destruction("A1", SignKind::Modules, "−1", "−1 урона всем модулям"),
                                         destruction("A2", SignKind::MindPower, "Р−2 С−2",
                                                     "Разум и Сила ядра −2"),
                                         destruction("AL", SignKind::Modules, "−2", "−2 урона соседу слева"),
                                         destruction("P2", SignKind::Power, "С+2", "Сила ядра +2"),
                                         destruction("P-", SignKind::Power, "С−1", "Сила ядра −1"),
                                         destruction("A3", SignKind::Nothing, "—", "Нет действия"),
                                         destruction("P1", SignKind::Nothing, "—", "Нет действия"),
                                         // Only codes of exactly two characters act.
                                         destruction("A1 ", SignKind::Nothing, "—", "Нет действия"),
                                         destruction("", SignKind::Nothing, "—", "Нет действия"),
                                         destruction("XY", SignKind::Unknown, "?", "Неизвестный код «XY»")));

// The cycle string is read by step: 1 selects Effect1, 2 selects Effect2, and 0 and x both rest;
// step 3 reads 2 and shows the shield text of H.
TEST(StepSigns, FollowTheCycleCharacter) {
    game::CardRec card;
    card.Cycle = "01x2";
    card.Effect1 = "D2";
    card.Effect2 = "H";
    EXPECT_EQ(stepSign(card, 0).kind, SignKind::Rest);
    EXPECT_EQ(stepSign(card, 0).text, "Пауза");
    EXPECT_EQ(stepSign(card, 1).text, "Урон 2");
    EXPECT_EQ(stepSign(card, 2).kind, SignKind::Rest);
    EXPECT_EQ(stepSign(card, 3).text, "Щит — только 1 кубик");
}

// marks are the per-slot labels and text the summary; a pattern that can never score has no marks
// and the never-scores text.
struct PatternCase {
    const char* pattern;
    int slots;
    std::vector<std::string> marks;
    const char* text;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" on " << c.slots;
}

class PatternTexts : public testing::TestWithParam<PatternCase> {};

TEST_P(PatternTexts, SayWhichDiceScore) {
    const PatternCase& c = GetParam();
    PatternText text = describePattern(c.pattern, c.slots);
    EXPECT_EQ(text.slotMarks, c.marks);
    EXPECT_EQ(text.text, c.text);
    // canScore is expected true exactly when the text is not the never-scores text.
    EXPECT_EQ(text.canScore, std::string(c.text) != "Не поражается");
}

// Traced: x>4 on one slot gives 5 or 6, and x>3 gives 4, 5 or 6; x>x and x<9 match any die; 6/1
// lists its values in ascending order; the sum form labels its slots a, b and a+b and joins its
// text with no-break spaces. Bounds outside 1 to 6 (x>6, x<1, 7+8), the unknown operator in 5*6,
// and patterns needing more slots than given never score.
INSTANTIATE_TEST_SUITE_P(
    Forms, PatternTexts,
    testing::Values(PatternCase{"5/6", 1, {"5/6"}, "5 или 6"}, PatternCase{"6/1", 1, {"6/1"}, "1 или 6"},
                    PatternCase{"3+4", 2, {"3", "4"}, "3 и 4 в любом порядке"},
                    PatternCase{"5+5", 2, {"5", "5"}, "5 и 5"},
                    PatternCase{"x=x", 2, {"x", "x"}, "Два одинаковых"},
                    PatternCase{"x>4", 1, {">4"}, "5 или 6"}, PatternCase{"x>3", 1, {">3"}, "4, 5 или 6"},
                    PatternCase{"x<3", 1, {"<3"}, "1 или 2"}, PatternCase{"x>x", 1, {"1–6"}, "Любой"},
                    PatternCase{"x<9", 1, {"1–6"}, "Любой"},
                    PatternCase{"3+3+3", 3, {"3", "3", "3"}, "3, 3 и 3"},
                    PatternCase{"1+2=3", 3, {"a", "b", "a+b"}, "1-й\u00A0+\u00A02-й =\u00A03-й"},
                    // Forms that never score, and forms that need more slots than the card has.
                    PatternCase{"x>6", 1, {}, "Не поражается"}, PatternCase{"x<1", 1, {}, "Не поражается"},
                    PatternCase{"7+8", 2, {}, "Не поражается"}, PatternCase{"5*6", 1, {}, "Не поражается"},
                    PatternCase{"", 1, {}, "Не поражается"}, PatternCase{"3+4", 1, {}, "Не поражается"},
                    PatternCase{"3+3+3", 2, {}, "Не поражается"}));

} // namespace
