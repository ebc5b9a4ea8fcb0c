/*
 * Feeds sequences of mouse calls to the control and checks which events it raises on the fake
 * site, in order, and which button it remembers as pressed afterwards. In the table, 1 is left, 2
 * right, 4 middle and 3 both left and right, and the control has the fixture's 100 x 80 size.
 * Other tests install a site handler that writes to the by-reference arguments. They show which
 * argument the control reads back, how positions are converted to the container's unit, and how an
 * error raised by a handler ends the handling.
 */
#include "image_view_fixture.h"

namespace imgctl::test {
namespace {

enum class Step { Down, Move, Up, DblClick };

struct MouseStep {
    Step step;
    // Button value passed to the control; the double-click step ignores it.
    std::int16_t button;
    float x = 10;
    float y = 10;
};

struct MouseCase {
    const char* name;
    std::vector<MouseStep> steps;
    std::vector<std::string> events;
    // The pressed button the control should hold once the sequence ends.
    std::int16_t downButtonAfter;
};

class MouseSequences : public ImageViewTest, public testing::WithParamInterface<MouseCase> {};

TEST_P(MouseSequences, RaiseTheEventsInOrder) {
    for (MouseStep s : GetParam().steps) {
        // Reset for each step, since the handlers take the arguments by reference.
        std::int16_t shift = 0;
        switch (s.step) {
        case Step::Down:
            view.UserControl_MouseDown(s.button, shift, s.x, s.y);
            break;
        case Step::Move:
            view.UserControl_MouseMove(s.button, shift, s.x, s.y);
            break;
        case Step::Up:
            view.UserControl_MouseUp(s.button, shift, s.x, s.y);
            break;
        case Step::DblClick:
            view.UserControl_DblClick();
            break;
        }
    }
    EXPECT_EQ(site.events, GetParam().events);
    EXPECT_EQ(Access::downButton(view), GetParam().downButtonAfter);
}

// Only a release inside 0 <= x < 100 and 0 <= y < 80 clicks, so 100 and 80 count as outside and
// (0, 0) as inside. Left wins over right when both are down. A release with no press raises only
// MouseUp, yet the release after DblClick raises Click again, so DblClick counts as a press.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MouseSequences,
    testing::Values(
        MouseCase{"LeftClick", {{Step::Down, 1}, {Step::Up, 1}}, {"MouseDown", "MouseUp", "Click"}, 0},
        MouseCase{"RightClick", {{Step::Down, 2}, {Step::Up, 2}}, {"MouseDown", "MouseUp", "ContextMenu"}, 0},
        MouseCase{"MiddleRaisesNeither", {{Step::Down, 4}, {Step::Up, 4}}, {"MouseDown", "MouseUp"}, 0},
        MouseCase{
            "LeftWinsOverRight", {{Step::Down, 3}, {Step::Up, 3}}, {"MouseDown", "MouseUp", "Click"}, 0},
        MouseCase{"ReleaseOutside", {{Step::Down, 1}, {Step::Up, 1, 150, 10}}, {"MouseDown", "MouseUp"}, 0},
        MouseCase{
            "ReleaseOnTheRightEdge", {{Step::Down, 1}, {Step::Up, 1, 100, 10}}, {"MouseDown", "MouseUp"}, 0},
        MouseCase{
            "ReleaseOnTheBottomEdge", {{Step::Down, 1}, {Step::Up, 1, 10, 80}}, {"MouseDown", "MouseUp"}, 0},
        MouseCase{"ReleaseOnTheLeftEdge",
                  {{Step::Down, 1}, {Step::Up, 1, 0, 0}},
                  {"MouseDown", "MouseUp", "Click"},
                  0},
        MouseCase{"ReleaseWithoutPress", {{Step::Up, 1}}, {"MouseUp"}, 0},
        MouseCase{"MoveStoresNothing", {{Step::Move, 1}}, {"MouseMove"}, 0},
        MouseCase{"DoubleClick",
                  {{Step::Down, 1}, {Step::Up, 1}, {Step::DblClick, 0}, {Step::Up, 1}},
                  {"MouseDown", "MouseUp", "Click", "DblClick", "MouseUp", "Click"},
                  0}),
    [](const auto& param) { return std::string(param.param.name); });

// Handlers that change Button, the one by-reference argument the control
// reads back.
void setButtonIn(FakeSite& site, std::string_view event, std::int16_t value) {
    // Captures the event name by value; the literals passed for it live for the whole program.
    site.handler = [event, value](std::string_view name, toolkit::EventArgs args) {
        // Only the first argument, Button, is written.
        if (name == event) *std::get<std::int16_t*>(args[0]) = value;
    };
}

TEST_F(ImageViewTest, MouseUpHandlerSettingMinusOneSuppressesTheClickAndKeepsThePress) {
    setButtonIn(site, "MouseUp", -1);
    std::int16_t button = 1, shift = 0;
    float x = 5, y = 5;
    view.UserControl_MouseDown(button, shift, x, y);
    button = 1;
    // The handler turns Button into -1, which suppresses Click and leaves the press stored, and
    // the change reaches the caller's variable.
    view.UserControl_MouseUp(button, shift, x, y);
    EXPECT_EQ(site.events, (std::vector<std::string>{"MouseDown", "MouseUp"}));
    EXPECT_EQ(Access::downButton(view), 1);
    EXPECT_EQ(button, -1);
}

TEST_F(ImageViewTest, MouseDownHandlerChangingTheButtonChangesWhatIsStored) {
    setButtonIn(site, "MouseDown", 2);
    std::int16_t button = 1, shift = 0;
    float x = 5, y = 5;
    view.UserControl_MouseDown(button, shift, x, y);
    // The stored button is the one the handler left, so a release with 1 no longer matches the
    // stored 2 and no Click follows.
    EXPECT_EQ(Access::downButton(view), 2);
    button = 1;
    view.UserControl_MouseUp(button, shift, x, y);
    EXPECT_EQ(site.events, (std::vector<std::string>{"MouseDown", "MouseUp"}));
}

TEST_F(ImageViewTest, MouseEventsCarryPositionsInTheContainersUnit) {
    site.units = "Twip";
    view.UserControl_AmbientChanged("ScaleUnits");
    float seenX = 0, seenY = 0;
    site.handler = [&](std::string_view, toolkit::EventArgs args) {
        seenX = *std::get<float*>(args[2]);
        seenY = *std::get<float*>(args[3]);
        *std::get<float*>(args[2]) = 9999; // a converted copy: no effect
    };
    std::int16_t button = 1, shift = 0;
    float x = 10, y = 4;
    view.UserControl_MouseDown(button, shift, x, y);
    // At the fake site's 15 twips per pixel, 10 and 4 pixels reach the handler as 150 and 60,
    // while the caller's x keeps its pixel value.
    EXPECT_EQ(seenX, 150);
    EXPECT_EQ(seenY, 60);
    EXPECT_EQ(x, 10);
}

TEST_F(ImageViewTest, HitTestAnswersHitOverTransparentPixelsToo) {
    // Keeps the control at 100 x 80 while the picture is only 2 x 1.
    site.extender.standard = false;
    view.Picture(makeIconPicture(2, 1, {0x00000000, 0xFF102030}));
    // x 0 is a fully transparent pixel, x 1 an opaque one, and x 99 lies past the picture but
    // inside the control; all three hit.
    for (float x : {0.0f, 1.0f, 99.0f}) {
        std::int16_t result = toolkit::vbHitResultOutside;
        view.UserControl_HitTest(x, 0, result);
        EXPECT_EQ(result, toolkit::vbHitResultHit) << x;
    }
}

TEST_F(ImageViewTest, AnErrorInTheMouseUpHandlingIsTrappedAndEndsIt) {
    site.handler = [](std::string_view name, toolkit::EventArgs) {
        if (name == "MouseUp") throw ControlError(kErrOverflow, "Overflow");
    };
    std::int16_t button = 1, shift = 0;
    float x = 5, y = 5;
    view.UserControl_MouseDown(button, shift, x, y);
    // The handler throws inside MouseUp: the error lands in LastError, no Click follows and the
    // stored press is not cleared.
    view.UserControl_MouseUp(button, shift, x, y);
    EXPECT_EQ(view.LastError(), "Overflow");
    EXPECT_EQ(site.events.back(), "MouseUp");
    EXPECT_EQ(Access::downButton(view), 1);
}

} // namespace
} // namespace imgctl::test
