/*
 * Tests what the form paints into the backend's framebuffer: back colour and background picture,
 * alpha blending, stacking order, label text layout, shapes, lines, disabled buttons and clipping
 * by frames. Each test sets up controls on the fixture's form, calls pump to paint, then reads
 * single pixels or uses ink to find the box of pixels that differ from a background. damage
 * reports what is still to be repainted and lastPaint how many pixels the last paint covered, so
 * the tests check both what is drawn and that changes repaint only the rectangles they touch.
 * Colours set on controls are 0xBBGGRR while pixel reads 0xRRGGBB.
 */
#include "toolkit_fixture.h"

#include "platform/toolkit/command_button.h"
#include "platform/toolkit/frame.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/line.h"
#include "platform/toolkit/load_picture.h"
#include "platform/toolkit/picture_clip.h"
#include "platform/toolkit/shape.h"

#include <filesystem>
#include <vector>

namespace toolkit::test {
namespace {

// The value pixel returns where only the form's back shows.
constexpr std::uint32_t kBack = 0x404040;

// A picture of one colour (0xAARRGGBB, premultiplied).
PictureRef solidPicture(int w, int h, std::uint32_t argb) {
    // The row stride passed to createPicture is w * 4 bytes, one 32-bit pixel per column.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, argb);
    return createPicture(w, h, pixels.data(), w * 4);
}

class PaintingTest : public ToolkitTest {
  protected:
    // The columns and rows of `r` holding a pixel other than the back colour.
    Rect ink(const Rect& r, std::uint32_t background = kBack) {
        // The box starts inverted, left and top past the far edges and right and bottom one before
        // the start, so any hit pulls it in; with no hit rr stays below l and an empty Rect comes
        // back. A lone pixel at (5,7) gives {5, 7, 1, 1}.
        int l = r.right(), t = r.bottom(), rr = r.x - 1, b = r.y - 1;
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x)
                if (backend.pixel(x, y) != background) {
                    l = std::min(l, x);
                    t = std::min(t, y);
                    rr = std::max(rr, x);
                    b = std::max(b, y);
                }
        if (rr < l) return {};
        return {l, t, rr - l + 1, b - t + 1};
    }

    // A transparent back, white text and a 200 by 100 rectangle at the origin leave only glyph
    // pixels for ink to find.
    Label& textLabel(std::string caption, std::int16_t alignment) {
        Label& l = form.add<Label>("l");
        l.BackStyle(vbTransparent);
        l.ForeColor(0xFFFFFF);
        l.Font({"Inter Medium", 12, false});
        l.Alignment(alignment);
        l.Move(0, 0, 200, 100);
        l.Caption(std::move(caption));
        return l;
    }
};

TEST_F(PaintingTest, FirstPaintFillsTheBackColourAndTheBackgroundPicture) {
    form.Picture(solidPicture(50, 20, 0xFF00FF00));
    pump();
    // The 50 by 20 green picture covers (10,10); (60,10) lies past its width and (10,30) below its
    // height, so both show the back.
    EXPECT_EQ(backend.pixel(10, 10), 0x00FF00u);
    EXPECT_EQ(backend.pixel(60, 10), kBack);
    EXPECT_EQ(backend.pixel(10, 30), kBack);
    // The first paint covers the whole 200 by 100 surface.
    EXPECT_EQ(form.lastPaint().pixels, 200 * 100);
}

TEST_F(PaintingTest, AnIdlePumpPaintsNothing) {
    form.add<Label>("l").Move(10, 10, 30, 30);
    pump();
    // presents counts frames sent to the backend; two more pumps with nothing changed must add
    // none.
    int presents = backend.presents();
    pump();
    pump();
    EXPECT_EQ(backend.presents(), presents);
    EXPECT_TRUE(form.damage().empty());
}

TEST_F(PaintingTest, MovingAControlRepaintsItsOldAndNewRectangles) {
    Image& die = form.add<Image>("die");
    die.Picture(solidPicture(10, 10, 0xFFFF0000));
    pump();
    die.Left(50);
    // The old place, x 0 to 10, and the new one, x 50 to 60, are both 10 by 10: 100 + 100 = 200
    // damaged pixels, and the next paint covers exactly these.
    EXPECT_EQ(form.damage().area(), 200);
    pump();
    EXPECT_EQ(form.lastPaint().pixels, 200);
    EXPECT_EQ(backend.pixel(5, 5), kBack);
    EXPECT_EQ(backend.pixel(55, 5), 0xFF0000u);
}

TEST_F(PaintingTest, UnchangedPropertiesDamageNothing) {
    Label& l = form.add<Label>("l");
    l.Move(0, 0, 20, 20);
    l.Caption("x");
    PictureRef p = solidPicture(4, 4, 0xFF0000FF);
    Image& i = form.add<Image>("i");
    i.Picture(p);
    pump();
    l.Caption("x");
    l.Move(0, 0, 20, 20);
    i.Picture(p);
    i.Visible(true);
    // Setting a property to the value it already has must add no damage.
    EXPECT_TRUE(form.damage().empty());
}

TEST_F(PaintingTest, AHiddenControlIsNotDrawnAndHidingRepaintsWhatWasBelow) {
    Image& i = form.add<Image>("i");
    i.Picture(solidPicture(10, 10, 0xFFFF0000));
    pump();
    i.Visible(false);
    pump();
    EXPECT_EQ(backend.pixel(5, 5), kBack);
    // Hiding the 10 by 10 image repaints just its 100 pixels.
    EXPECT_EQ(form.lastPaint().pixels, 100);
    // Changes of a hidden control damage nothing.
    i.Left(30);
    EXPECT_TRUE(form.damage().empty());
}

TEST_F(PaintingTest, LaterControlsInTheStackingOrderDrawOverEarlierOnes) {
    Image& red = form.add<Image>("red");
    red.Picture(solidPicture(20, 20, 0xFFFF0000));
    Image& blue = form.add<Image>("blue");
    blue.Picture(solidPicture(20, 20, 0xFF0000FF));
    blue.Left(10);
    pump();
    EXPECT_EQ(backend.pixel(15, 5), 0x0000FFu);
    // ZOrder(0) brings red to the front, so the overlap at (15,5) turns from blue to red.
    red.ZOrder(0);
    pump();
    EXPECT_EQ(backend.pixel(15, 5), 0xFF0000u);
}

TEST_F(PaintingTest, APictureBlendsByItsAlphaAndSizesTheControlUnlessItStretches) {
    Image& i = form.add<Image>("i");
    i.Picture(solidPicture(10, 8, 0x80800000)); // half-transparent red, premultiplied
    EXPECT_FLOAT_EQ(i.Width(), 10);
    EXPECT_FLOAT_EQ(i.Height(), 8);
    pump();
    // Premultiplied over: each channel is src + dst * (255 - 0x80) / 255; red 0x80 + 0x40 * 127 /
    // 255 is about 0xA0, green and blue 0 + 0x20, giving 0xA02020.
    EXPECT_EQ(backend.pixel(2, 2), 0xA02020u);
    Image& s = form.add<Image>("s");
    // With Stretch set, the 10 by 10 picture is scaled to the 40 by 40 from Move and the width
    // stays 40; (88,38) lies inside x 50 to 90 and y 0 to 40.
    s.Stretch(true);
    s.Move(50, 0, 40, 40);
    s.Picture(solidPicture(10, 10, 0xFF00FF00));
    EXPECT_FLOAT_EQ(s.Width(), 40);
    pump();
    EXPECT_EQ(backend.pixel(88, 38), 0x00FF00u);
}

TEST_F(PaintingTest, APictureStripHandsOutEachCellAsTheSameObject) {
    // The strip is built as six 40-pixel columns, column k holding colour k + 1, so GraphicCell(4)
    // is the column of colour 5; indexes 6 and -1 give nullptr, and asking twice for 4 gives the
    // same object.
    std::vector<std::uint32_t> strip(240 * 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 240; ++x)
            strip[y * 240 + x] = 0xFF000000u | static_cast<std::uint32_t>(x / 40 + 1);
    PictureClip clip;
    clip.Picture(createPicture(240, 40, strip.data(), 240 * 4));
    PictureRef five = clip.GraphicCell(4);
    ASSERT_TRUE(five);
    EXPECT_EQ(clip.GraphicCell(4), five);
    EXPECT_EQ(clip.GraphicCell(6), nullptr);
    EXPECT_EQ(clip.GraphicCell(-1), nullptr);
    Image& die = form.add<Image>("die");
    die.Picture(five);
    EXPECT_FLOAT_EQ(die.Width(), 40);
    pump();
    // Both corners of the 40 by 40 image read 5, so the whole cell came from column 4.
    EXPECT_EQ(backend.pixel(0, 0), 5u);
    EXPECT_EQ(backend.pixel(39, 39), 5u);
}

TEST_F(PaintingTest, ALabelWrapsAtWordsAndAtLineBreaks) {
    Label& l = textLabel("один", 0);
    pump();
    Rect one = ink({0, 0, 200, 100});
    l.Caption("один\r\nдва");
    pump();
    Rect two = ink({0, 0, 200, 100});
    // The CR LF break must put a second line under the first, making the ink more than 10 pixels
    // taller.
    EXPECT_GT(two.h, one.h + 10);
    // At a width of 60 each word goes on its own line; textBlock is asked without a pump, so
    // layout follows Width and Caption at once.
    l.Width(60);
    l.Caption("слово слово слово");
    EXPECT_EQ(l.textBlock().lineCount(), 3u);
    l.Width(200);
    EXPECT_EQ(l.textBlock().lineCount(), 1u);
}

// expectedCentre and tolerance bound the centre column of the ink for one Alignment value.
struct AlignmentCase {
    std::int16_t alignment;
    int expectedCentre; // of the ink, in a 200-pixel label
    int tolerance;
};

class LabelAlignment : public PaintingTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(LabelAlignment, PlacesEachLineInTheWidth) {
    textLabel("Лог событий", GetParam().alignment);
    pump();
    Rect r = ink({0, 0, 200, 100});
    ASSERT_FALSE(r.empty());
    // r.x + r.w / 2 is the column in the middle of the ink.
    EXPECT_NEAR(r.x + r.w / 2, GetParam().expectedCentre, GetParam().tolerance);
    EXPECT_LT(r.y, 8);
}

// Alignment 0 centres the ink near 40, 2 near 100 and 1 near 160; the wider tolerance for the two
// sides leaves room for the ink width of the text.
INSTANTIATE_TEST_SUITE_P(Alignments, LabelAlignment,
                         ::testing::Values(AlignmentCase{0, 40, 25}, AlignmentCase{2, 100, 3},
                                           AlignmentCase{1, 160, 25}));

TEST_F(PaintingTest, AnOpaqueLabelWithABorderFillsItsBack) {
    Label& l = form.add<Label>("LB_Razum");
    l.Move(10, 10, 40, 30);
    l.BackColor(0x27E8FF); // golden yellow
    l.BorderStyle(1);
    l.Alignment(2);
    l.Font({"MS Sans Serif", 22.5f, true});
    l.Caption("0");
    pump();
    // BackColor 0x27E8FF reads back as 0xFFE827, and BorderStyle 1 puts a black pixel on the outer
    // corner (10,10).
    EXPECT_EQ(backend.pixel(10, 10), 0x000000u);
    EXPECT_EQ(backend.pixel(12, 12), 0xFFE827u);
    // Ink is searched inside the one-pixel border against the yellow back; its centre should be 10
    // + 40 / 2 = 30.
    Rect r = ink({11, 11, 38, 28}, 0xFFE827);
    EXPECT_NEAR(r.x + r.w / 2, 30, 2);
}

TEST_F(PaintingTest, AControlReachingFarOffTheSurfaceFillsItsVisiblePart) {
    Label& l = form.add<Label>("LB_Choose");
    l.BackColor(0x00C000);
    // The label runs from x = -40000 to 100, so the visible part, x 0 to 100, is filled and x =
    // 150 shows the back.
    l.Move(-40000, 0, 40100, 10);
    pump();
    EXPECT_EQ(backend.pixel(50, 5), 0x00C000u);
    EXPECT_EQ(backend.pixel(150, 5), kBack);
}

TEST_F(PaintingTest, ACrossHatchLeavesThePixelsBetweenItsLines) {
    Shape& s = form.add<Shape>("Sh_final");
    s.FillStyle(vbDiagonalCross);
    s.FillColor(0x000000);
    s.BorderStyle(0);
    s.Move(0, 0, 16, 16);
    pump();
    // These points sample pixels on the hatch's lines, then pixels between them that must keep the
    // form's back.
    EXPECT_EQ(backend.pixel(0, 0), 0x000000u);
    EXPECT_EQ(backend.pixel(7, 0), 0x000000u);
    EXPECT_EQ(backend.pixel(3, 3), 0x000000u);
    EXPECT_EQ(backend.pixel(1, 0), kBack);
    EXPECT_EQ(backend.pixel(4, 2), kBack);
}

TEST_F(PaintingTest, AnOutlineHasItsWidthAndLeavesTheInside) {
    Shape& s = form.add<Shape>("ShShield");
    s.BorderColor(0x00FFFF);
    s.BorderWidth(2);
    s.Move(10, 10, 20, 20);
    Shape& filled = form.add<Shape>("ShWin");
    filled.FillStyle(vbFSSolid);
    filled.FillColor(0x00FF00);
    filled.BorderColor(syscolor::WindowFrame);
    filled.Move(50, 10, 18, 6);
    pump();
    // With BorderWidth 2 the outline covers columns 10 and 11 and leaves column 12 unfilled.
    EXPECT_EQ(backend.pixel(10, 10), 0xFFFF00u);
    EXPECT_EQ(backend.pixel(11, 20), 0xFFFF00u);
    EXPECT_EQ(backend.pixel(12, 20), kBack);
    // The WindowFrame border of the filled shape reads black at its corner, with the solid fill
    // inside at (55,12).
    EXPECT_EQ(backend.pixel(50, 10), 0x000000u);
    EXPECT_EQ(backend.pixel(55, 12), 0x00FF00u);
}

TEST_F(PaintingTest, ALineIsDrawnInItsWidthAndColour) {
    Line& l = form.add<Line>("Line1");
    l.X1(10);
    l.Y1(50);
    l.X2(100);
    l.Y2(50);
    l.BorderWidth(2);
    l.BorderColor(0x00C000);
    pump();
    // A 2-pixel line at y = 50 covers rows 49 and 50 but not 52, and it starts at x = 10, so x = 5
    // shows the back.
    EXPECT_EQ(backend.pixel(50, 49), 0x00C000u);
    EXPECT_EQ(backend.pixel(50, 50), 0x00C000u);
    EXPECT_EQ(backend.pixel(50, 52), kBack);
    EXPECT_EQ(backend.pixel(5, 50), kBack);
}

TEST_F(PaintingTest, ADisabledButtonLooksDifferent) {
    CommandButton& b = form.add<CommandButton>("Command1");
    b.Move(0, 0, 124, 60);
    b.BackColor(0x27E8FF);
    b.Font({"Inter SemiBold", 20.25f, true});
    b.Caption("Ход");
    pump();
    // Ink is searched 4 pixels in from each edge against the yellow back, giving the caption's box
    // while enabled.
    Rect enabledInk = ink({4, 4, 116, 52}, 0xFFE827);
    b.Enabled(false);
    pump();
    // Disabling keeps the yellow back; some pixel inside the old caption box must become 0x808080.
    EXPECT_EQ(backend.pixel(2, 30), 0xFFE827u);
    bool grey = false;
    for (int y = enabledInk.y; y < enabledInk.bottom(); ++y)
        for (int x = enabledInk.x; x < enabledInk.right(); ++x)
            grey = grey || backend.pixel(x, y) == 0x808080u;
    EXPECT_TRUE(grey);
}

TEST_F(PaintingTest, ChildrenOfAFrameAreClippedToIt) {
    Frame& f = form.add<Frame>("Fr_Final");
    f.BackColor(0x000000);
    f.Move(20, 20, 30, 30);
    Image& big = form.add<Image>("i_Final", &f);
    big.Picture(solidPicture(100, 100, 0xFFFFFFFF));
    pump();
    // The 100 by 100 white image is inside a 30 by 30 frame at (20,20), so it shows up to x = 50
    // and (55,25) shows the back.
    EXPECT_EQ(backend.pixel(25, 25), 0xFFFFFFu);
    EXPECT_EQ(backend.pixel(55, 25), kBack);
}

TEST_F(PaintingTest, TheFramebufferIsSavedAsPng) {
    pump();
    std::string path = ::testing::TempDir() + "toolkit_frame.png";
    // The file must be written and hold at least one byte.
    EXPECT_TRUE(backend.savePng(path));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

} // namespace
} // namespace toolkit::test
