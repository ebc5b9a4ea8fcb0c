/*
 * Tests how the form routes pointer input to its controls. controlAt picks the topmost visible,
 * enabled control that takes the mouse, with command buttons above lightweight controls and frames
 * offsetting and hiding their children. Input is queued through the fixture's backend and
 * delivered on pump, and record turns every handler call into a line of log, so a whole event
 * sequence is checked with one comparison. The remaining tests fix the click and double-click
 * rules, how a pressed control keeps the mouse, the pointer shape, and what hiding a control or
 * showing a message box during a press does.
 */
#include "toolkit_fixture.h"

#include "platform/toolkit/command_button.h"
#include "platform/toolkit/frame.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/line.h"
#include "platform/toolkit/shape.h"

#include <string>
#include <vector>

namespace toolkit::test {
namespace {

class MouseTest : public ToolkitTest {
  protected:
    // Records every event of a control as "<name> <event>".
    void record(Control& c) {
        // The name is captured by value in each handler and this is captured to reach log, so
        // every entry carries the control that raised it.
        std::string n = c.Name();
        c.onClick = [this, n](std::int16_t) { log.push_back(n + " Click"); };
        c.onDblClick = [this, n](std::int16_t) { log.push_back(n + " DblClick"); };
        c.onMouseDown = [this, n](std::int16_t, std::int16_t, std::int16_t, float, float) {
            log.push_back(n + " MouseDown");
        };
        c.onMouseUp = [this, n](std::int16_t, std::int16_t, std::int16_t, float, float) {
            log.push_back(n + " MouseUp");
        };
        // Only moves log the button mask and the position, cut to whole pixels, since where a move
        // lands shows which control holds the mouse.
        c.onMouseMove = [this, n](std::int16_t, std::int16_t b, std::int16_t, float x, float y) {
            log.push_back(n + " MouseMove " + std::to_string(b) + " " + std::to_string(int(x)) + "," +
                          std::to_string(int(y)));
        };
    }

    std::vector<std::string> log;
};

// The control added later lies on top; ZOrder(1) sends a control to the back, so the hit at
// (30,30) swaps and then swaps back.
TEST_F(MouseTest, TopmostLightweightControlTakesThePointer) {
    Label& below = form.add<Label>("below");
    Image& above = form.add<Image>("above");
    below.Move(0, 0, 50, 50);
    above.Move(20, 20, 50, 50);
    EXPECT_EQ(form.controlAt(30, 30), &above);
    EXPECT_EQ(form.controlAt(10, 10), &below);
    EXPECT_EQ(form.controlAt(100, 90), nullptr);
    above.ZOrder(1);
    EXPECT_EQ(form.controlAt(30, 30), &below);
    below.ZOrder(1);
    EXPECT_EQ(form.controlAt(30, 30), &above);
}

// Even brought to the front with ZOrder(0), the label stays below the button at the same place.
TEST_F(MouseTest, ButtonsLieAboveEveryLightweightControl) {
    CommandButton& button = form.add<CommandButton>("button");
    Label& label = form.add<Label>("label");
    button.Move(0, 0, 50, 50);
    label.Move(0, 0, 50, 50);
    label.ZOrder(0);
    EXPECT_EQ(form.controlAt(10, 10), &button);
}

TEST_F(MouseTest, ShapesLinesHiddenAndDisabledControlsTakeNoMouse) {
    Label& label = form.add<Label>("label");
    label.Move(0, 0, 100, 100);
    Shape& shape = form.add<Shape>("shape");
    shape.Move(0, 0, 100, 100);
    Line& line = form.add<Line>("line");
    line.X1(0);
    line.Y1(10);
    line.X2(100);
    line.Y2(10);
    Image& hidden = form.add<Image>("hidden");
    hidden.Move(0, 0, 100, 100);
    hidden.Visible(false);
    Image& disabled = form.add<Image>("disabled");
    disabled.Move(0, 0, 100, 100);
    disabled.Enabled(false);
    // Five controls cover (10,10), and of them only the label takes the mouse.
    EXPECT_EQ(form.controlAt(10, 10), &label);
}

TEST_F(MouseTest, ControlsInAFrameArePlacedFromItsCornerAndHiddenWithIt) {
    Frame& frame = form.add<Frame>("frame");
    frame.Move(50, 20, 100, 60);
    Label& inside = form.add<Label>("inside", &frame);
    inside.Move(10, 10, 20, 20);
    // A child's surface rectangle adds the frame's corner: (50 + 10, 20 + 10) gives (60, 30).
    EXPECT_EQ(inside.surfaceRect(), (Rect{60, 30, 20, 20}));
    EXPECT_EQ(form.controlAt(65, 35), &inside);
    // (55,25) is in the frame but left of and above inside, which starts at (60,30), so the frame
    // itself is hit.
    EXPECT_EQ(form.controlAt(55, 25), &frame);
    frame.Visible(false);
    EXPECT_EQ(form.controlAt(65, 35), nullptr);
}

TEST_F(MouseTest, PressAndReleaseOverOneControlClicks) {
    Label& a = form.add<Label>("a");
    a.Move(0, 0, 50, 50);
    record(a);
    backend.click(10, 10);
    pump();
    // Click comes only after the MouseUp of the same control.
    EXPECT_EQ(log, (std::vector<std::string>{"a MouseDown", "a MouseUp", "a Click"}));
}

TEST_F(MouseTest, TheControlThatGotThePressGetsMovesAndTheRelease) {
    Label& a = form.add<Label>("a");
    Label& b = form.add<Label>("b");
    a.Move(0, 0, 50, 50);
    b.Move(100, 0, 50, 50);
    record(a);
    record(b);
    backend.mouseDown(10, 10);
    // This move is over b, but a got the press, so a receives it with button mask 1 and a's own
    // coordinates; a lies at the origin, so they stay 120,10.
    backend.mouseMove(120, 10, vbLeftButton);
    backend.mouseUp(120, 10);
    backend.mouseMove(121, 10);
    pump();
    // After the release b gets the move in its own coordinates: 121 minus b's left of 100 gives
    // 21, and the mask is 0 with no button held.
    EXPECT_EQ(log, (std::vector<std::string>{"a MouseDown", "a MouseMove 1 120,10", "a MouseUp",
                                             "b MouseMove 0 21,10"}));
}

TEST_F(MouseTest, RightButtonMakesNoClick) {
    Label& a = form.add<Label>("a");
    a.Move(0, 0, 50, 50);
    record(a);
    // A right-button press and release give MouseDown and MouseUp only.
    backend.click(10, 10, vbRightButton);
    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"a MouseDown", "a MouseUp"}));
}

TEST_F(MouseTest, DoubleClickOrderOfALabel) {
    Label& a = form.add<Label>("a");
    a.Move(0, 0, 50, 50);
    record(a);
    backend.click(10, 10);
    backend.advance(100);
    backend.click(11, 10);
    pump();
    // A second press 100 ms later and 1 pixel away turns into DblClick on a label, with no second
    // MouseDown and no second Click.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a MouseDown", "a MouseUp", "a Click", "a DblClick", "a MouseUp"}));
}

// A second click that must not pair with the first: gapMs is the wait between them and dx the
// horizontal shift in pixels.
struct PressPair {
    const char* what;
    std::uint64_t gapMs;
    int dx;
};

class NoDoubleClick : public MouseTest, public ::testing::WithParamInterface<PressPair> {};

TEST_P(NoDoubleClick, TwoClicksStayTwoClicks) {
    Label& a = form.add<Label>("a");
    a.Move(0, 0, 50, 50);
    record(a);
    backend.click(10, 10);
    backend.advance(GetParam().gapMs);
    backend.click(10 + GetParam().dx, 10);
    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"a MouseDown", "a MouseUp", "a Click", "a MouseDown",
                                             "a MouseUp", "a Click"}));
}

// replace(3, 1, "_") swaps the space at index 3, so "too slow" names the test too_slow and "too
// far" too_far; 501 ms or a 3-pixel shift keeps the clicks apart where 100 ms and 1 pixel did not.
INSTANTIATE_TEST_SUITE_P(Presses, NoDoubleClick,
                         ::testing::Values(PressPair{"too slow", 501, 0}, PressPair{"too far", 10, 3}),
                         [](const auto& p) { return std::string(p.param.what).replace(3, 1, "_"); });

// With no time passed between them, two clicks on a command button still give two full Click
// sequences and no DblClick.
TEST_F(MouseTest, AButtonTakesADoubleClickAsTwoClicks) {
    CommandButton& b = form.add<CommandButton>("b");
    b.Move(0, 0, 50, 50);
    record(b);
    backend.click(10, 10);
    backend.click(10, 10);
    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"b MouseDown", "b MouseUp", "b Click", "b MouseDown",
                                             "b MouseUp", "b Click"}));
}

TEST_F(MouseTest, ReleaseOverAnotherControlMakesNoClick) {
    CommandButton& b = form.add<CommandButton>("b");
    b.Move(0, 0, 50, 50);
    record(b);
    backend.mouseDown(10, 10);
    // The release at x = 80 falls outside b's 0 to 50, so b still gets its MouseUp but no Click.
    backend.mouseUp(80, 10);
    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"b MouseDown", "b MouseUp"}));
}

TEST_F(MouseTest, TheFormGetsTheMouseWhereNoControlTakesIt) {
    Shape& s = form.add<Shape>("s");
    s.Move(0, 0, 100, 100);
    std::vector<std::string> got;
    // index -1 marks the form itself; the shape covers the point but takes no mouse, so the move
    // falls through to the form.
    form.onMouseMove = [&](std::int16_t index, std::int16_t, std::int16_t, float x, float y) {
        got.push_back(std::to_string(index) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
    };
    backend.mouseMove(30, 40);
    pump();
    EXPECT_EQ(got, (std::vector<std::string>{"-1 30,40"}));
}

TEST_F(MouseTest, APointerOverACrossHairControlShowsTheCrossHair) {
    Image& shield = form.add<Image>("shield");
    shield.Move(0, 0, 50, 50);
    // The backend's pointer follows the control under it and goes back to vbDefault once the
    // pointer leaves.
    shield.MousePointer(vbCrosshair);
    backend.mouseMove(10, 10);
    pump();
    EXPECT_EQ(backend.pointer(), vbCrosshair);
    backend.mouseMove(100, 10);
    pump();
    EXPECT_EQ(backend.pointer(), vbDefault);
}

TEST_F(MouseTest, AControlHiddenWhileHoldingTheMouseLosesTheRelease) {
    Label& a = form.add<Label>("a");
    a.Move(0, 0, 50, 50);
    record(a);
    // This replaces the recorded MouseDown handler; hiding a during its own press drops the
    // MouseUp and Click that would follow.
    a.onMouseDown = [&](std::int16_t, std::int16_t, std::int16_t, float, float) {
        log.push_back("a MouseDown");
        a.Visible(false);
    };
    backend.click(10, 10);
    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"a MouseDown"}));
}

TEST_F(MouseTest, AMessageBoxShownOnAPressTakesTheHeldButtons) {
    Label& a = form.add<Label>("a");
    Label& b = form.add<Label>("b");
    a.Move(0, 0, 50, 50);
    b.Move(100, 0, 50, 50);
    record(a);
    record(b);
    a.onMouseDown = [&](std::int16_t, std::int16_t, std::int16_t, float, float) {
        log.push_back("a MouseDown");
        // MsgBox is called from inside a's MouseDown handler, and after it a logs no MouseUp or
        // Click.
        app.MsgBox("box");
    };
    backend.mouseDown(10, 10);
    // The release went to the box; the next press belongs to b.
    backend.click(110, 10);
    pump();
    EXPECT_EQ(log, (std::vector<std::string>{"a MouseDown", "b MouseDown", "b MouseUp", "b Click"}));
}

} // namespace
} // namespace toolkit::test
