// The player's clicks and mouse moves on the window, injected through the
// headless screen: selecting, the three buttons, laying on modules and on the
// shield, the hover frames, and what a closing turn refuses meanwhile.

#include "platform/toolkit/timer.h"
#include "tests/window/board_fixture.h"

#include <functional>
#include <vector>

namespace window::test {
namespace {

// Equals 255 << 8, the OLE colour with only green at full. The shield frame's border is expected
// to show it after the pointer has passed over the shield, and to keep it after the frame hides.
constexpr toolkit::OleColor kHoverGreen = 65280;
// A point of the window's own surface, under no control that takes the mouse.
constexpr int kSurfaceX = 700;
// The hover test moves the pointer here to hide the module frame after a die has been laid.
constexpr int kSurfaceY = 820;

// Every test starts with five dice in the pool and a row of three modules shown, and 40 timer
// ticks pass before the test body runs.
class DiceHandling : public BoardTest {
  protected:
    DiceHandling() {
        poolDice(5);
        dealRow(3);
        w().ShowBoard();
        tick(40);
    }

    // Dice are addressed as LB_Cub elements, narrowed to the toolkit's 16-bit index.
    toolkit::Image& die(int d) { return w().LB_Cub(static_cast<std::int16_t>(d)); }

    // A caption only a redraw would overwrite.
    void markCounters() { w().Lb_Live.Caption("unchanged"); }
    // markCounters and redrawn work as a pair. Only a redraw rewrites Lb_Live, so a test that
    // marks first and still reads "unchanged" proves no redraw ran in between.
    bool redrawn() const { return form->Lb_Live.Caption() != "unchanged"; }
};

TEST_F(DiceHandling, ClickOnADieSelectsItAndPutsTheMarkerBehindIt) {
    markCounters();
    // Dice 3 and 4 are selected in turn, so the single marker moves from the first to the second.
    // The counters are never redrawn.
    for (int d : {3, 4}) {
        SCOPED_TRACE(d);
        click(die(d));
        EXPECT_EQ(s().ChosenCub, d);
        EXPECT_TRUE(s().CubChosen);
        EXPECT_TRUE(w().LB_Choose.Visible());
        // The marker sits 4 pixels left of and above the die. With the design's 40-pixel marker
        // and 32-pixel die, that leaves a 4-pixel rim on every side (4 + 32 + 4 = 40).
        EXPECT_EQ(w().LB_Choose.Left(), die(d).Left() - 4);
        EXPECT_EQ(w().LB_Choose.Top(), die(d).Top() - 4);
        // The marker is one place lower in the stacking order than the die, so it shows only as a
        // rim behind it.
        EXPECT_EQ(stackIndex(die(d)), stackIndex(w().LB_Choose) + 1);
    }
    EXPECT_FALSE(redrawn());
}

TEST_F(DiceHandling, ButtonsWithoutASelectionDoNothing) {
    markCounters();
    // The casts give the braced list one element type, Control*, so the three buttons can be
    // looped over.
    for (const toolkit::Control* button :
         {static_cast<toolkit::Control*>(&w().CMD_Reroll), static_cast<toolkit::Control*>(&w().CMD_Plus),
          static_cast<toolkit::Control*>(&w().CMD_Minus)})
        click(*button);
    EXPECT_FALSE(redrawn());
    // Both stock counters stay at their starting 3.
    EXPECT_EQ(s().Rerolls, 3);
    EXPECT_EQ(s().Corrects, 3);
}

TEST_F(DiceHandling, ButtonsChangeTheSelectedDieAndSendItToItsRow) {
    struct Case {
        std::function<toolkit::Control&(Form1&)> button;
        std::int16_t face;
        std::int16_t faceAfter; // 0: a new roll
        std::int16_t mod;
        const char* rerolls;
        const char* corrects;
        std::function<float(Form1&)> rowTop;
    };
    // Reroll spends one of the 3 rerolls, sets mod 2 and sends the die to its own button's row.
    // Plus and Minus each spend a correction, set mod 1 and share one row, so Minus reads its row
    // from CMD_Plus. Plus on a 6 still spends a correction and leaves the face at 6.
    const Case cases[] = {
        {[](Form1& f) -> toolkit::Control& { return f.CMD_Reroll; }, 3, 0, 2, "2", "3",
         [](Form1& f) { return f.CMD_Reroll.Top(); }},
        {[](Form1& f) -> toolkit::Control& { return f.CMD_Plus; }, 3, 4, 1, "3", "2",
         [](Form1& f) { return f.CMD_Plus.Top(); }},
        {[](Form1& f) -> toolkit::Control& { return f.CMD_Minus; }, 3, 2, 1, "3", "2",
         [](Form1& f) { return f.CMD_Plus.Top(); }},
        {[](Form1& f) -> toolkit::Control& { return f.CMD_Plus; }, 6, 6, 1, "3", "2",
         [](Form1& f) { return f.CMD_Plus.Top(); }},
    };
    for (const Case& c : cases) {
        // Each case resets die 2's modifier, the counters and its face, because the previous case
        // spent a counter and marked the die.
        s().CubMod.fill(0);
        s().Rerolls = 3;
        s().Corrects = 3;
        s().CubValue[2] = c.face;
        // ShowBoard puts the new face on the die before it is selected.
        w().ShowBoard();
        click(die(2));
        click(c.button(w()));
        EXPECT_EQ(s().CubMod[2], c.mod);
        if (c.faceAfter != 0) {
            EXPECT_EQ(s().CubValue[2], c.faceAfter);
        }
        EXPECT_EQ(die(2).Picture(),
                  w().PictureClip2.GraphicCell(static_cast<std::int16_t>(s().CubValue[2] - 1)));
        EXPECT_EQ(w().LB_Reroll.Caption(), c.rerolls);
        EXPECT_EQ(w().LB_Correct.Caption(), c.corrects);
        // The target is set at once. The glide itself is checked after 30 ticks, within 2 pixels.
        EXPECT_EQ(target(die(2))->y, c.rowTop(w()));
        // The selection stays, and the marker goes with the die.
        EXPECT_EQ(s().ChosenCub, 2);
        EXPECT_TRUE(w().LB_Choose.Visible());
        tick(30);
        EXPECT_NEAR(die(2).Top(), c.rowTop(w()), 2);
        EXPECT_EQ(w().LB_Choose.Top(), die(2).Top() - 4);
    }
}

// Die 1 goes to module 2. Its place records the module, the module's slot records the die, and the
// selection and marker are cleared. After 30 ticks the die rests at the module's left, 50 pixels
// below its top.
TEST_F(DiceHandling, ClickOnAModuleLaysTheSelectedDieInItsFirstFreeSlot) {
    click(die(1));
    click(w().IMG_Card(2));
    EXPECT_EQ(s().CubPlace[1], 2);
    EXPECT_EQ(s().CardCub[2][1][1], 1);
    EXPECT_EQ(s().ChosenCub, 0);
    EXPECT_FALSE(w().LB_Choose.Visible());
    tick(30);
    EXPECT_NEAR(die(1).Left(), w().IMG_Card(2).Left(), 2);
    EXPECT_NEAR(die(1).Top(), w().IMG_Card(2).Top() + 50, 2);
}

TEST_F(DiceHandling, DeckPictureAndPiledCardsTakeNoDie) {
    click(die(1));
    // Position 0 is the deck picture.
    click(w().IMG_Card(0));
    // The tops of the piled cards show above the deck picture.
    backend.advance(1000);
    // This raw click lands 100 pixels right of the deck picture's left and one pixel below the top
    // of the card at position 10, on a piled card. DoEvents then delivers it.
    backend.click(static_cast<int>(w().IMG_Card(0).Left()) + 100,
                  static_cast<int>(w().IMG_Card(10).Top()) + 1);
    app.DoEvents();
    // Neither click lays the die or drops the selection.
    EXPECT_EQ(s().CubPlace[1], game::kPlaceInPool);
    EXPECT_EQ(s().ChosenCub, 1);
    EXPECT_TRUE(w().LB_Choose.Visible());
}

TEST_F(DiceHandling, ShieldTakesDiceUntilItIsFull) {
    // With room for one die, the shield frame shows after the redraw.
    s().ShieldMax = 1;
    w().ShowBoard();
    EXPECT_TRUE(w().ShShield.Visible());
    click(die(2));
    click(w().IMG_Shield);
    EXPECT_EQ(s().CubPlace[2], game::kPlaceOnShield);
    // Shield holds the number of the die laid on it, here 2. The die aims 20 pixels in from the
    // shield's left.
    EXPECT_EQ(s().Shield, 2);
    EXPECT_FALSE(w().LB_Choose.Visible());
    EXPECT_EQ(target(die(2))->x, w().IMG_Shield.Left() + 20);

    click(die(3));
    click(w().IMG_Shield);
    // The full shield refuses die 3, which stays selected with its marker.
    EXPECT_EQ(s().CubPlace[3], game::kPlaceInPool);
    EXPECT_EQ(s().ChosenCub, 3);
    EXPECT_TRUE(w().LB_Choose.Visible());
}

TEST_F(DiceHandling, HoverFramesShowWhileADieIsSelected) {
    // Without a selection, neither frame appears.
    hover(w().IMG_Card(2));
    hover(w().IMG_Shield);
    EXPECT_FALSE(w().Sh_card.Visible());
    EXPECT_FALSE(w().ShShield.Visible());

    click(die(1));
    // Unlike a click, hovering the deck picture at position 0 still draws the frame. The frame
    // lies one pixel outside the picture on every side, so its width and height are 2 larger.
    for (std::int16_t p : {2, 0}) {
        hover(w().IMG_Card(p));
        const toolkit::HostedControl& picture = w().IMG_Card(p);
        EXPECT_TRUE(w().Sh_card.Visible());
        EXPECT_EQ(w().Sh_card.Left(), picture.Left() - 1);
        EXPECT_EQ(w().Sh_card.Top(), picture.Top() - 1);
        EXPECT_EQ(w().Sh_card.Width(), picture.Width() + 2);
        EXPECT_EQ(w().Sh_card.Height(), picture.Height() + 2);
    }
    hover(w().IMG_Shield);
    EXPECT_TRUE(w().ShShield.Visible());
    EXPECT_EQ(w().ShShield.BorderColor(), kHoverGreen);

    // Laying the die leaves the module frame until the pointer reaches the
    // window's own surface.
    click(w().IMG_Card(2));
    EXPECT_TRUE(w().Sh_card.Visible());
    hoverAt(kSurfaceX, kSurfaceY);
    EXPECT_FALSE(w().Sh_card.Visible());
    // The shield frame hides but keeps its hover colour.
    EXPECT_FALSE(w().ShShield.Visible());
    EXPECT_EQ(w().ShShield.BorderColor(), kHoverGreen);
}

TEST_F(DiceHandling, SelectedDieOutOfPlayShowsNoMarkerAndNoFrames) {
    click(die(5));
    s().CubCount = 4; // the core blocked a die at the end of the turn
    w().ShowBoard();
    // With CubCount down to 4, die 5 is out of play: it is hidden, its marker is gone, hovering
    // draws no frames, and a module click does not lay it.
    EXPECT_FALSE(die(5).Visible());
    EXPECT_FALSE(w().LB_Choose.Visible());
    hover(w().IMG_Card(1));
    hover(w().IMG_Shield);
    EXPECT_FALSE(w().Sh_card.Visible());
    EXPECT_FALSE(w().ShShield.Visible());
    click(w().IMG_Card(1));
    EXPECT_EQ(s().CubPlace[5], game::kPlaceInPool);
}

TEST_F(DiceHandling, ClosingTurnRefusesTheDiceButKeepsTheFramesLive) {
    click(die(1));
    // What the window shows during the first pause of the attack.
    struct Seen {
        bool closing = false;
        std::int16_t chosen = 0;
        std::int16_t rerolls = 0;
        std::int16_t place1 = -1;
        std::int16_t place2 = -1;
        bool moduleFrame = false;
        bool shieldFrame = false;
        bool turnButton = true;
    };
    // Only the first entry is checked. The probe fires during the turn's first pause, records what
    // the window shows and queues a second turn-button click.
    std::vector<Seen> seen;
    toolkit::Timer& probe = w().form().addTimer("Probe");
    probe.Interval(250);
    // Everything after the turn button is handled inside the turn's pauses.
    auto queueClick = [&](const toolkit::Control& control) {
        const toolkit::Rect r = control.surfaceRect();
        backend.click(r.x + r.w / 2, r.y + r.h / 2);
    };
    probe.onTimer = [&] {
        seen.push_back({w().rules().closing(), s().ChosenCub, s().Rerolls, s().CubPlace[1], s().CubPlace[2],
                        w().Sh_card.Visible(), w().ShShield.Visible(), w().Command1.Enabled()});
        // Disabled at once, so it records a single snapshot.
        probe.Enabled(false);
        // The turn button clicked again in the middle of the pause.
        queueClick(w().Command1);
    };
    auto queueMove = [&](const toolkit::Control& control) {
        const toolkit::Rect r = control.surfaceRect();
        backend.mouseMove(r.x + r.w / 2, r.y + r.h / 2);
    };
    // Every event is queued before DoEvents runs: the turn button first, then a die, Reroll, a
    // module, the shield and two moves. All of them are handled while the turn is closing.
    queueClick(w().Command1);
    queueClick(die(2));
    queueClick(w().CMD_Reroll);
    queueClick(w().IMG_Card(1));
    queueClick(w().IMG_Shield);
    queueMove(w().IMG_Card(2));
    queueMove(w().IMG_Shield);
    probe.Enabled(true);
    app.DoEvents();

    ASSERT_FALSE(seen.empty());
    // While the turn was closing, the clicks left die 1 selected, the rerolls and places unchanged
    // and the turn button disabled, yet the two moves still drew both frames.
    EXPECT_TRUE(seen[0].closing);
    EXPECT_EQ(seen[0].chosen, 1);
    EXPECT_EQ(seen[0].rerolls, 3);
    EXPECT_EQ(seen[0].place1, game::kPlaceInPool);
    EXPECT_EQ(seen[0].place2, game::kPlaceInPool);
    EXPECT_TRUE(seen[0].moduleFrame);
    EXPECT_TRUE(seen[0].shieldFrame);
    EXPECT_FALSE(seen[0].turnButton);

    // The next turn has begun, and only one; the selection outlived the turn.
    EXPECT_FALSE(w().rules().closing());
    // A MoveCount of 2 shows that the second turn-button click, made during the pause, started no
    // extra turn.
    EXPECT_EQ(s().MoveCount, 2);
    EXPECT_TRUE(w().Command1.Enabled());
    EXPECT_EQ(s().ChosenCub, 1);
    EXPECT_TRUE(w().Sh_card.Visible());
    EXPECT_EQ(w().ShShield.BorderColor(), kHoverGreen);
}

} // namespace
} // namespace window::test
