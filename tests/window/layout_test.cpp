// The start-up's window operations: the deck picture, the arrays and where
// they stand, the card faces, the log at the right edge and its backdrop.

#include "image_control/image_view.h"
#include "tests/window/window_fixture.h"

#include <array>
#include <map>

namespace window::test {
namespace {

using Layout = WindowTest;

// The dice array holds ten members, each 37 pixels right of the one before starting at 490 (die 4
// stands at 490 + 3 * 37 = 601), and every one starts hidden.
TEST_F(Layout, ArraysStandWhereTheStartUpPutsThem) {
    open();
    layOut();
    for (std::int16_t i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(form->LB_Cub(i).Left(), 490 + (i - 1) * 37.0f);
        EXPECT_FLOAT_EQ(form->LB_Cub(i).Top(), 540);
        EXPECT_FALSE(form->LB_Cub(i).Visible());
    }
    // With no index 11 present, the dice array ends at ten.
    EXPECT_FALSE(form->LB_Cub.contains(11));
    for (std::int16_t i = 1; i <= 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(form->LB_Card(i).Top(), 20);
        EXPECT_FLOAT_EQ(form->LB_Damage(i).Top(), 453);
        EXPECT_FLOAT_EQ(form->IMG_Card(i).Top(), 55);
        EXPECT_FLOAT_EQ(form->imgCub(i).Top(), 540);
        // All five controls of every card slot start hidden, whatever their place.
        for (const toolkit::Control* c : std::initializer_list<const toolkit::Control*>{
                 &form->LB_Card(i), &form->LB_Damage(i), &form->IMG_Card(i), &form->I_Card(i),
                 &form->imgCub(i)})
            EXPECT_FALSE(c->Visible());
    }
    // UBound gives the highest index, 16, for both the card pictures and the life dice.
    EXPECT_EQ(form->IMG_Card.UBound(), 16);
    EXPECT_EQ(form->imgCub.UBound(), 16);
}

TEST_F(Layout, HitLabelsStandTenPixelsBelowTheDeckPictureAsItSizedItself) {
    writePicture("card/card0.png", solid(200, 300, 0xFF336699));
    open();
    layOut();
    EXPECT_FLOAT_EQ(form->IMG_Card(0).Width(), 200);
    EXPECT_FLOAT_EQ(form->IMG_Card(0).Height(), 300);
    // The deck sized itself to the 200 x 300 picture, so the last hit label's top is 55 + 300 + 10
    // = 365.
    EXPECT_FLOAT_EQ(form->LB_Damage(16).Top(), 55 + 300 + 10);
}

TEST_F(Layout, WithoutTheDeckPictureTheDeckKeepsItsDesignSize) {
    open();
    layOut();
    // No card0.png was written, so the deck has no picture, keeps its 250 x 388, and no message
    // box appears.
    EXPECT_FALSE(Form1::view(form->IMG_Card(0)).Picture());
    EXPECT_FLOAT_EQ(form->IMG_Card(0).Width(), 250);
    EXPECT_FLOAT_EQ(form->IMG_Card(0).Height(), 388);
    EXPECT_TRUE(backend.messageBoxes().empty());
}

TEST_F(Layout, EachHolderLoadsItsOwnCardsFace) {
    writePicture("card/card12.png", solid(30, 20, 0xFF00FF00));
    writePicture("card/card1.png", solid(24, 36, 0xFFFF0000));
    // Neither a blank nor a leading zero in the number.
    writePicture("card/card 2.png", solid(8, 8, 0xFF0000FF));
    writePicture("card/card02.png", solid(8, 8, 0xFF0000FF));
    // A file with a valid name but no picture in it leaves its holder empty, again without a
    // message box.
    folder.write("card/card3.png", "not a picture");
    open();
    layOut();
    for (std::int16_t i = 1; i <= 16; ++i) {
        SCOPED_TRACE(i);
        imgctl::ImageView& holder = Form1::view(form->I_Card(i));
        // Only holders 1 and 12 get a face; "card 2.png" and "card02.png" match no holder.
        EXPECT_EQ(static_cast<bool>(holder.Picture()), i == 1 || i == 12);
    }
    EXPECT_FLOAT_EQ(form->I_Card(12).Width(), 30);
    EXPECT_FLOAT_EQ(form->I_Card(12).Height(), 20);
    EXPECT_EQ(static_cast<std::uint32_t>(Form1::view(form->I_Card(12)).PixelARGB(5, 5)), 0xFF00FF00u);
    EXPECT_FLOAT_EQ(form->I_Card(1).Width(), 24);
    // A holder with a picture takes the picture's size, as card 12 takes 30 x 20, while holder 2,
    // left empty, keeps a width of 206.
    EXPECT_FLOAT_EQ(form->I_Card(2).Width(), 206);
    EXPECT_TRUE(backend.messageBoxes().empty());
}

TEST_F(Layout, LogStandsAtTheRightEdgeWithItsBackdrop) {
    open();
    layOut();
    for (std::int16_t i = 0; i <= 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(form->Log(i).Left(), 1414);
        EXPECT_FLOAT_EQ(form->Log(i).Top(), 595 + 27.0f * i);
        EXPECT_FLOAT_EQ(form->Log(i).Width(), 491);
        EXPECT_TRUE(form->Log(i).Visible());
    }
    EXPECT_FALSE(form->Log.contains(16));
    // The backdrop starts 5 pixels left of the lines and is 5 pixels wider: 1409 and 496 against
    // 1414 and 491.
    EXPECT_FLOAT_EQ(form->iBlack.Left(), 1409);
    EXPECT_FLOAT_EQ(form->iBlack.Width(), 496);

    form->Dtext("Первая строка", game::kWhite);
    EXPECT_FLOAT_EQ(form->iBlack.Top(), 594);
    EXPECT_FLOAT_EQ(form->iBlack.Height(), 395);
}

// The place of every control on the window and in its frames, by name and
// index, as left, top, width, height.
using Places = std::map<std::string, std::array<int, 4>>;
// Keys join name and index, such as "Log(3)"; the backdrop appears under "iBlack(-1)".
Places places(Form1& window) {
    Places out;
    for (toolkit::Control* c : allControls(window)) {
        toolkit::Rect r = c->surfaceRect();
        out[c->Name() + "(" + std::to_string(c->Index()) + ")"] = {r.x, r.y, r.w, r.h};
    }
    return out;
}

class WideWindow : public WindowTest {
  protected:
    // 280 pixels wider than the 1920 x 1049 window the other tests use, at the same height.
    WideWindow() : WindowTest(2200, 1049) {}
};

TEST_F(WideWindow, MovesTheLogWithTheEdgeAndNothingElse) {
    open();
    layOut();
    // 1694 = 1414 + 280 and 1689 = 1409 + 280: the log and its backdrop keep their distance from
    // the right edge.
    EXPECT_FLOAT_EQ(form->Log(0).Left(), 1694);
    EXPECT_FLOAT_EQ(form->Log(15).Left(), 1694);
    EXPECT_FLOAT_EQ(form->iBlack.Left(), 1689);

    // A second rig at the default size supplies the baseline places.
    WindowRig narrow;
    narrow.open();
    narrow.layOut();
    Places wide = places(*form);
    Places base = places(*narrow.form);
    ASSERT_EQ(wide.size(), base.size());
    // Every other control must have the same rectangle at both widths; place is a copy, so
    // shifting its left leaves base unchanged.
    for (auto [name, place] : base) {
        // The log lines and the backdrop move right with the edge.
        if (name.starts_with("Log(") || name == "iBlack(-1)") place[0] += 280;
        EXPECT_EQ(wide[name], place) << name;
    }
}

} // namespace
} // namespace window::test
