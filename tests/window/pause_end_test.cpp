// The pause, which keeps the window running on the toolkit's clock and ends
// early when the program is ended inside it, and the end screen.

#include "platform/toolkit/frame.h"
#include "tests/window/window_fixture.h"
#include "window/program_ended.h"

#include <cstdlib>
#include <filesystem>

namespace window::test {
namespace {

class Pause : public WindowTest {
  protected:
    // The game started as the program starts it, on the shipped card table.
    Pause() {
        // The shipped card table is copied into the test folder before opening, and the window is
        // then shown so the pause runs on a live form.
        std::filesystem::copy_file(std::string(GRENDAX_RUNTIME_DIR) + "/card.csv",
                                   folder.path() + "/card.csv");
        open();
        form->form().show();
    }

    // Clicks the centre of the turn button through the backend, so the click passes through event
    // dispatch.
    void clickTurnButton() {
        toolkit::Rect r = form->Command1.surfaceRect();
        backend.click(r.x + r.w / 2, r.y + r.h / 2);
    }
};

TEST_F(Pause, LetsTheGlideTimerRunUntilItsOwnTimerFires) {
    int ticks = 0;
    form->Timer1.onTimer = [&] { ++ticks; };
    const std::uint64_t start = backend.now();
    // The pause must return 500 to 519 ms of backend time later, with Timer1 firing at least 24
    // times meanwhile.
    form->Pause(500);
    EXPECT_GE(backend.now() - start, 500u);
    EXPECT_LT(backend.now() - start, 520u);
    EXPECT_GE(ticks, 24);
    // Timer2 keeps the pause length as its interval and is switched off again once the pause
    // returns.
    EXPECT_FALSE(form->Timer2.Enabled());
    EXPECT_EQ(form->Timer2.Interval(), 500u);
}

TEST_F(Pause, EndsTheHandlerThatPausedWhenTheWindowIsClosedInsideIt) {
    int ticks = 0;
    form->Timer1.onTimer = [&] {
        // The fifth glide tick asks for the window to close while the pause is still running.
        if (++ticks == 5) backend.requestClose();
    };
    bool resumed = false;
    // Inside the guarded handler the pause is expected not to return normally, so resumed stays
    // false.
    form->Command1.onClick = guarded([&](std::int16_t) {
        form->Pause(500);
        resumed = true;
    });
    clickTurnButton();
    // DoEvents returns false once the program has ended.
    EXPECT_FALSE(app.DoEvents());
    EXPECT_TRUE(app.Ended());
    EXPECT_FALSE(resumed);
    // Exactly five ticks: nothing more ran after the close was handled.
    EXPECT_EQ(ticks, 5);
    EXPECT_FALSE(form->Timer2.Enabled());
}

TEST_F(Pause, AfterTheEndItThrowsAtOnce) {
    app.End();
    // Once the program has ended, Pause throws ProgramEnded without waiting.
    EXPECT_THROW(form->Pause(500), ProgramEnded);
}

TEST(PauseInTheProgram, AClosedWindowEndsTheProcessFromInsideThePause) {
    // In ExitProcess mode the pending close ends the process with status 0 inside the pause;
    // status 3 would mean the pause returned.
    EXPECT_EXIT(
        {
            WindowRig rig(1920, 1049, toolkit::EndMode::ExitProcess);
            rig.open();
            rig.backend.requestClose();
            rig.form->Pause(500);
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

// label names the instance, moveCount is the turn set in the state, msg goes to MsgEND, and shown
// is the expected final caption.
struct Ending {
    const char* label;
    std::int16_t moveCount;
    const char* msg;
    const char* shown;
};

class EndScreen : public WindowTest, public testing::WithParamInterface<Ending> {};

TEST_P(EndScreen, CoversTheWindowAndShowsTheTurnAndTheTextTwiceAlike) {
    // Shown below, the window runs its start-up, which needs a card table.
    std::filesystem::copy_file(std::string(GRENDAX_RUNTIME_DIR) + "/card.csv", folder.path() + "/card.csv");
    open();
    layOut();
    EXPECT_FALSE(form->Sh_final.Visible());
    EXPECT_FALSE(form->Fr_Final.Visible());
    form->state().MoveCount = GetParam().moveCount;
    // A second MsgEND call must give the same result as the first, with no second turn prefix.
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        form->MsgEND(GetParam().msg);
        EXPECT_FALSE(form->Command1.Enabled());
        EXPECT_TRUE(form->Sh_final.Visible());
        // The cover spans the whole 1920 x 1049 window and is last in the lightweight list.
        EXPECT_EQ((std::array{form->Sh_final.Left(), form->Sh_final.Top(), form->Sh_final.Width(),
                              form->Sh_final.Height()}),
                  (std::array{0.0f, 0.0f, 1920.0f, 1049.0f}));
        EXPECT_EQ(form->form().lightweightControls().back(), &form->Sh_final);
        EXPECT_EQ(form->LB_Final.Caption(), GetParam().shown);
        EXPECT_TRUE(form->Fr_Final.Visible());
        // The frame is centred: half the window less half the frame's 441 x 226, within one twip.
        EXPECT_NEAR(form->Fr_Final.Left(), 960 - 220.5, 1.0 / 15);
        EXPECT_NEAR(form->Fr_Final.Top(), 524.5 - 113, 1.0 / 15);
        EXPECT_TRUE(form->Command2.Visible());
        EXPECT_TRUE(form->Command2.Enabled());
    }

    // Cross-hatched: black lines with the window showing between them.
    form->form().show();
    app.DoEvents();
    int black = 0, back = 0;
    // A 16 x 16 patch must hold some black pixels, but more pixels of other colours.
    for (int y = 900; y < 916; ++y)
        for (int x = 600; x < 616; ++x)
            (backend.pixel(x, y) == 0 ? black : back) += 1;
    EXPECT_GT(black, 0);
    EXPECT_GT(back, black);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndScreen,
    testing::Values(Ending{"WinInTurn7", 7, "Вы разрушили ядро машины и победили!",
                           " 7 ход\r\nВы разрушили ядро машины и победили!"},
                    Ending{"LossInTurn9", 9, "Искусственный интеллект победил.\r\n Вы проиграли!",
                           " 9 ход\r\nИскусственный интеллект победил.\r\n Вы проиграли!"}),
    [](const testing::TestParamInfo<Ending>& p) { return std::string(p.param.label); });

} // namespace
} // namespace window::test
