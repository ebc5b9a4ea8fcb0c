/*
 * Table-driven checks of OleTranslateColor: plain colours pass through, system-colour keys from
 * 0x80000000 to 0x8000001E resolve, and other keys give E_INVALIDARG without writing the out
 * value.
 */
#include "platform/ole/color.h"

#include <gtest/gtest.h>

namespace {

struct Translation {
    const char* what;
    ole::OLE_COLOR colour;
    HRESULT result;
    gdi::COLORREF expected;
};

class OleTranslateColor : public testing::TestWithParam<Translation> {};

TEST_P(OleTranslateColor, ResolvesPlainAndSystemColours) {
    const Translation& c = GetParam();
    // Starts from a sentinel, so a refusal that writes anyway is caught.
    gdi::COLORREF out = 0xDEADBEEF;
    EXPECT_EQ(ole::OleTranslateColor(c.colour, {}, &out), c.result);
    EXPECT_EQ(out, c.expected);
}

// This is the expected output of every refused case: the sentinel the test writes first.
constexpr gdi::COLORREF kUntouched = 0xDEADBEEF;

// Key 0x80000019 lies inside the range but has no colour, and it is refused like 0x8000001F beyond
// it. A palette key with high byte 0x01 and the all-ones key are refused too.
INSTANTIATE_TEST_SUITE_P(
    Colours, OleTranslateColor,
    testing::Values(Translation{"PlainPassesUnchanged", 0x00123456, S_OK, 0x00123456},
                    Translation{"Magenta", 0x00FF00FF, S_OK, 0x00FF00FF},
                    Translation{"ScrollBarIsIndexZero", 0x80000000, S_OK, gdi::RGB(212, 208, 200)},
                    Translation{"WindowBackground", 0x80000005, S_OK, gdi::RGB(255, 255, 255)},
                    Translation{"WindowText", 0x80000008, S_OK, gdi::RGB(0, 0, 0)},
                    Translation{"ButtonFace", 0x8000000F, S_OK, gdi::RGB(212, 208, 200)},
                    Translation{"ButtonShadow", 0x80000010, S_OK, gdi::RGB(128, 128, 128)},
                    Translation{"Highlight", 0x8000000D, S_OK, gdi::RGB(10, 36, 106)},
                    Translation{"TooltipBackground", 0x80000018, S_OK, gdi::RGB(255, 255, 225)},
                    Translation{"MenuBarIsTheLast", 0x8000001E, S_OK, gdi::RGB(212, 208, 200)},
                    Translation{"IndexWithoutColour", 0x80000019, E_INVALIDARG, kUntouched},
                    Translation{"IndexBeyondTheTable", 0x8000001F, E_INVALIDARG, kUntouched},
                    Translation{"HugeIndex", 0x80FFFFFF, E_INVALIDARG, kUntouched},
                    Translation{"PaletteIndex", 0x01000005, E_INVALIDARG, kUntouched},
                    Translation{"NoKeyIsNoColour", 0xFFFFFFFF, E_INVALIDARG, kUntouched}),
    [](const auto& c) { return std::string(c.param.what); });

// A null out pointer gives E_POINTER rather than E_INVALIDARG.
TEST(OleTranslateColorOut, NullIsRefused) {
    EXPECT_EQ(ole::OleTranslateColor(0, {}, nullptr), E_POINTER);
}

} // namespace
