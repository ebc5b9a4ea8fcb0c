/*
 * Checks the number helpers of the text format. readInt16 takes the leading number of a field,
 * rounds halves to even and gives nothing when the result leaves the 16-bit range. readNumber
 * keeps the fraction, roundHalfEven rounds on its own, and numberText and plainNumberText write a
 * number with and without the leading blank. The int16 cases run as one parameterised suite, and
 * PrintTo keeps their printed names readable.
 */
#include "game/text_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using namespace game;

struct NumberCase {
    const char* field;
    // Empty means the field is refused as outside the int16 range, as for "32767.5", which rounds
    // to 32768.
    std::optional<std::int16_t> value;
};

// gtest finds this overload by argument lookup and uses it to print a case; tabs come out as \t,
// so a field like "  \t3" stays legible on one line.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << '"';
    for (const char* p = c.field; *p; ++p)
        *os << (*p == '\t' ? std::string("\\t") : std::string(1, *p));
    *os << '"';
}

class ReadInt16 : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadInt16, ReadsTheLeadingNumberRoundedHalfToEven) {
    EXPECT_EQ(readInt16(GetParam().field), GetParam().value) << '"' << GetParam().field << '"';
}

// "25e-1" is 2.5 and rounds to the even 2. "-32768.5" rounds to the even -32768 and fits, while
// "32767.5" rounds up to 32768 and does not. An exponent marker with no digits after it, as in
// "1e" or "1e+", leaves the value at 1. A sign not directly followed by a digit, hex and "inf" all
// read as 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReadInt16,
    testing::Values(NumberCase{"2", 2}, NumberCase{"2 2", 2}, NumberCase{"2x", 2}, NumberCase{"2.5", 2},
                    NumberCase{"3.5", 4}, NumberCase{"x", 0}, NumberCase{"", 0}, NumberCase{"  \t3", 3},
                    NumberCase{"-3", -3}, NumberCase{"+4", 4}, NumberCase{".5", 0}, NumberCase{"1.5", 2},
                    NumberCase{"-2.5", -2}, NumberCase{"5.", 5}, NumberCase{"1e2", 100}, NumberCase{"1e", 1},
                    NumberCase{"1e+", 1}, NumberCase{"25e-1", 2}, NumberCase{"- 3", 0}, NumberCase{"--3", 0},
                    NumberCase{"0x10", 0}, NumberCase{"inf", 0}, NumberCase{"32767", 32767},
                    NumberCase{"-32768", -32768}, NumberCase{"-32768.5", -32768},
                    NumberCase{"32767.5", std::nullopt}, NumberCase{"40000", std::nullopt},
                    NumberCase{"-32769", std::nullopt}, NumberCase{"1e400", std::nullopt}));

TEST(ReadNumber, KeepsTheFractionForCallersThatWantIt) {
    EXPECT_DOUBLE_EQ(readNumber(" 17.25;x"), 17.25);
    // A value below the smallest double reads as 0 rather than failing.
    EXPECT_DOUBLE_EQ(readNumber("1e-400"), 0);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double in, out;
    };
    // -3.5 goes to -4 and -2.5 to -2, since each half takes its even neighbour; 1.4999 is under
    // the half and goes down.
    for (Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{0.5, 0}, Case{1.4999, 1},
                   Case{2.6, 3}, Case{-0.4, 0}, Case{7, 7}})
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(NumberText, WritesTheLeadingBlankOfNonNegativeNumbers) {
    struct Case {
        double value;
        const char* text;
        const char* plain;
    };
    // Fifteen significant digits are kept: 1/3 gives fifteen 3s, -2/3 ends in a rounded-up 7,
    // 999999999999999.9 rounds up to 1 followed by fifteen zeros, and 0.1 + 0.2 shows as 0.3.
    // Large and small values are written without an exponent, and -0.0 counts as non-negative and
    // gets the blank.
    for (Case c :
         {Case{490, " 490", "490"}, Case{-4, "-4", "-4"}, Case{0, " 0", "0"}, Case{-0.0, " 0", "0"},
          Case{17.5, " 17.5", "17.5"}, Case{119.5, " 119.5", "119.5"}, Case{0.1 + 0.2, " 0.3", "0.3"},
          Case{1.0 / 3, " 0.333333333333333", "0.333333333333333"},
          Case{-2.0 / 3, "-0.666666666666667", "-0.666666666666667"},
          Case{1e20, " 100000000000000000000", "100000000000000000000"}, Case{1e-5, " 0.00001", "0.00001"},
          Case{32767, " 32767", "32767"}, Case{999999999999999.9, " 1000000000000000", "1000000000000000"}}) {
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
        EXPECT_EQ(plainNumberText(c.value), c.plain) << c.value;
    }
}

} // namespace
