/*
 * Checks how window font names become font files through fontconfig and how a bold request picks a
 * heavier weight. It also checks how point sizes become pixel sizes, and how text is measured and
 * wrapped with an opened font.
 */
#include "platform/toolkit/font.h"
#include "platform/toolkit/font_resolver_p.h"
#include "platform/toolkit/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace toolkit::test {
namespace {

using namespace toolkit::detail;

struct FontCase {
    const char* name;
    bool bold;
    const char* file; // the file name fontconfig must answer
};

class FontResolution : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontResolution, EachWindowFontResolvesToItsFile) {
    const ResolvedFont& font = resolveFont(GetParam().name, GetParam().bold);
    EXPECT_EQ(std::filesystem::path(font.file).filename().string(), GetParam().file);
}

// Bold goes to the next heavier file, so Inter Extra Bold with bold resolves to Black while Inter
// SemiBold with bold resolves to Bold. MS Sans Serif and a family fontconfig cannot match both
// fall back to DejaVu Sans.
INSTANTIATE_TEST_SUITE_P(WindowFonts, FontResolution,
                         ::testing::Values(FontCase{"Inter", false, "Inter-Regular.otf"},
                                           FontCase{"Inter", true, "Inter-Bold.otf"},
                                           FontCase{"Inter Medium", false, "Inter-Medium.otf"},
                                           FontCase{"Inter SemiBold", false, "Inter-SemiBold.otf"},
                                           FontCase{"Inter SemiBold", true, "Inter-Bold.otf"},
                                           FontCase{"Inter Extra Bold", false, "Inter-ExtraBold.otf"},
                                           FontCase{"Inter Extra Bold", true, "Inter-Black.otf"},
                                           FontCase{"MS Sans Serif", false, "DejaVuSans.ttf"},
                                           FontCase{"MS Sans Serif", true, "DejaVuSans-Bold.ttf"},
                                           FontCase{"No Such Family", false, "DejaVuSans.ttf"}));

TEST(FontFace, BoldTakesTheNextHeavierWeightAndAtLeastBold) {
    EXPECT_EQ(fontFaceFor("Inter", true).weight, kWeightBold);
    EXPECT_EQ(fontFaceFor("Inter Medium", true).weight, kWeightBold);
    EXPECT_EQ(fontFaceFor("Inter SemiBold", true).weight, kWeightBold);
    // Extra Bold is already heavier than bold, so bold steps it up one to Black.
    EXPECT_EQ(fontFaceFor("Inter Extra Bold", true).weight, kWeightBlack);
    EXPECT_EQ(fontFaceFor("MS Sans Serif", false).family, "DejaVu Sans");
}

struct SizeCase {
    float points;
    int pixels;
};

class PointSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PointSizes, PointsAreTakenAt96Dpi) {
    EXPECT_EQ(fontPixelSize(GetParam().points), GetParam().pixels);
}

// Pixels are points times 96/72: 9.75 gives 13, 14.25 gives 19 and 22.5 gives 30, each exact.
INSTANTIATE_TEST_SUITE_P(WindowSizes, PointSizes,
                         ::testing::Values(SizeCase{9.75f, 13}, SizeCase{12, 16}, SizeCase{14.25f, 19},
                                           SizeCase{20.25f, 27}, SizeCase{22.5f, 30}));

TEST(TextRendering, CyrillicTextHasWidth) {
    TTF_Font* font = openFont({"Inter Medium", 12, false});
    ASSERT_NE(font, nullptr);
    EXPECT_GT(textWidth(font, "Статистика игр"), 50);
    // An empty string measures zero.
    EXPECT_EQ(textWidth(font, ""), 0);
}

TEST(TextRendering, WrapKeepsAWordWiderThanTheLineOnItsOwnLine) {
    TTF_Font* font = openFont({"Inter", 9.75f, false});
    ASSERT_NE(font, nullptr);
    // A word wider than the 20 pixel line is not broken but kept whole on its own line. A CRLF
    // pair ends a line, so two in a row give an empty line, and empty text still gives one empty
    // line.
    EXPECT_EQ(wrapText(font, "аааааааааааааа б", 20), (std::vector<std::string>{"аааааааааааааа", "б"}));
    EXPECT_EQ(wrapText(font, "a\r\n\r\nb", 200), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(wrapText(font, "", 200), (std::vector<std::string>{""}));
}

} // namespace
} // namespace toolkit::test
