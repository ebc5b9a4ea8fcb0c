/*
 * Checks that lengths set on a control read back in the form's scale mode, and that far-off or
 * negative sizes and positions stay usable. It also checks that convertScale maps between scale
 * modes separately per axis. Lengths set in pixels read back within a fifteenth of a pixel, one
 * twip at 15 twips per pixel.
 */
#include "toolkit_fixture.h"

#include "platform/toolkit/label.h"
#include "platform/toolkit/units.h"

namespace toolkit::test {
namespace {

struct Length {
    float value;
};

class TwipsReadBack : public ToolkitTest, public ::testing::WithParamInterface<Length> {};

TEST_P(TwipsReadBack, ReadsBackAsSetWithinAFifteenthOfAPixel) {
    Label& l = form.add<Label>("L");
    float v = GetParam().value;
    l.Move(v, v, v, v);
    for (float got : {l.Left(), l.Top(), l.Width(), l.Height()})
        EXPECT_NEAR(got, v, 1.0 / 15.0);
}

// 0.066 is just under one twip (0.99), so either neighbouring whole twip lies within a fifteenth
// of a pixel of it.
INSTANTIATE_TEST_SUITE_P(Lengths, TwipsReadBack,
                         ::testing::Values(Length{0}, Length{1}, Length{10.3f}, Length{32.5f}, Length{0.066f},
                                           Length{1234.56f}, Length{1912}));

TEST_F(ToolkitTest, PositionsFollowTheFormsScaleMode) {
    Label& l = form.add<Label>("L");
    l.Move(10, 20, 30, 40);
    form.ScaleMode(vbTwips);
    // In twips at 15 per pixel, 10 px reads as 150 and 40 px as 600.
    EXPECT_FLOAT_EQ(l.Left(), 150);
    EXPECT_FLOAT_EQ(l.Height(), 600);
    // A width of 15 twips is one pixel once the form is back in pixels.
    l.Width(15);
    form.ScaleMode(vbPixels);
    EXPECT_FLOAT_EQ(l.Width(), 1);
}

TEST_F(ToolkitTest, FarOffPositionsAndHugeSizesStayOrdered) {
    Label& l = form.add<Label>("L");
    // Values this far out still leave a positive width and height and keep their sign.
    l.Move(1e8f, -1e12f, 1e8f, 1e12f);
    EXPECT_GT(l.localRect().w, 0);
    EXPECT_GT(l.localRect().h, 0);
    EXPECT_GT(l.Left(), 6e7f);
    EXPECT_LT(l.Top(), -6e7f);
}

TEST_F(ToolkitTest, NegativeSizesAreTakenAsZero) {
    Label& l = form.add<Label>("L");
    l.Width(-5);
    EXPECT_FLOAT_EQ(l.Width(), 0);
}

struct Conversion {
    std::int32_t from;
    std::int32_t to;
    float value;
    float horizontal;
    float vertical;
};

class ScaleConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(ScaleConversion, ConvertsBetweenScaleModes) {
    const Conversion& c = GetParam();
    EXPECT_NEAR(convertScale(c.value, c.from, c.to, Axis::Horizontal), c.horizontal, 1e-3);
    EXPECT_NEAR(convertScale(c.value, c.from, c.to, Axis::Vertical), c.vertical, 1e-3);
}

// 4 px is 4 * 72 / 96 = 3 points. A character is 120 twips wide and 240 high, so 24 px is 3 across
// and 1.5 down. An unknown mode (0 or 8) on either side leaves the value as given.
INSTANTIATE_TEST_SUITE_P(Modes, ScaleConversion,
                         ::testing::Values(Conversion{vbPixels, vbTwips, 10, 150, 150},
                                           Conversion{vbTwips, vbPixels, 150, 10, 10},
                                           Conversion{vbPixels, vbPoints, 4, 3, 3},
                                           Conversion{vbPixels, vbCharacters, 24, 3, 1.5f},
                                           Conversion{vbInches, vbPixels, 1, 96, 96},
                                           Conversion{vbCentimeters, vbMillimeters, 1, 10, 10},
                                           Conversion{vbMillimeters, vbTwips, 25.4f, 1440, 1440},
                                           Conversion{vbPixels, vbPixels, 7, 7, 7},
                                           Conversion{0, vbTwips, 7, 7, 7}, Conversion{vbTwips, 8, 7, 7, 7}));

TEST(ScaleUnitsName, NamesEachMode) {
    EXPECT_EQ(scaleUnitsName(vbTwips), "Twip");
    EXPECT_EQ(scaleUnitsName(vbPixels), "Pixel");
    EXPECT_EQ(scaleUnitsName(vbCentimeters), "Centimeter");
}

} // namespace
} // namespace toolkit::test
