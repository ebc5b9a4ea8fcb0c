/*
 * Drives the application loop against the headless backend, whose clock moves only when a test
 * advances it or a wait runs to a deadline. Timers keep their deadlines on the interval's grid
 * unless a handler falls a whole interval behind. A timer does not re-enter while its own handler
 * pumps with DoEvents, and enabling it restarts its count. End stops any further dispatch and
 * keeps its first status, or exits at once in ExitProcess mode. Closing, message boxes, resizes
 * behind a box, the program folder, design size and caption are checked against what the backend
 * records.
 */
#include "toolkit_fixture.h"

#include "platform/toolkit/label.h"
#include "platform/toolkit/timer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace toolkit::test {
namespace {

using EventLoopTest = ToolkitTest;

// However late each wait wakes, the deadlines stay on the interval's grid:
// one event per interval.
TEST(TimerTest, ATimerFiresOncePerIntervalHoweverLateItsWaitsWake) {
    // With lateness 19 the first wait wakes at 39, yet the next deadline is 40 on the grid, not 59
    // measured from the wake. The ticks therefore stay 20 apart: 39, 59, 79.
    struct Case {
        std::uint64_t lateness;
        std::vector<std::uint64_t> ticks;
    } cases[] = {
        {0, {20, 40, 60, 80, 100}},
        {1, {21, 41, 61, 81, 101}},
        {19, {39, 59, 79, 99, 119}},
    };
    for (const Case& c : cases) {
        // Each case builds its own backend and app because the lateness has to be set before the
        // app starts waiting.
        headless::HeadlessBackend backend(10, 10);
        backend.wakeLate(c.lateness);
        App app(backend);
        Form form(app);
        Timer& t = form.addTimer("Timer1");
        t.Interval(20);
        std::vector<std::uint64_t> ticks;
        t.onTimer = [&] {
            ticks.push_back(app.now());
            if (ticks.size() == 5) app.End();
        };
        app.Run();
        EXPECT_EQ(ticks, c.ticks) << "waking " << c.lateness << " ms late";
    }
}

// A handler that runs for longer than the interval (a message box, say)
// makes the timer fire once when it can, then a whole interval later, with
// no burst for the events it missed.
TEST_F(EventLoopTest, ATimerThatFellBehindFiresOnceAndCountsAgainFromThen) {
    Timer& t = form.addTimer("Timer1");
    t.Interval(20);
    std::vector<std::uint64_t> ticks;
    t.onTimer = [&] {
        ticks.push_back(app.now());
        // The clock jumps from 20 to 90, past the deadlines at 40, 60 and 80. The timer fires once
        // at 90 and then counts from there, giving 110 rather than 100.
        if (ticks.size() == 1) backend.advance(70);
        if (ticks.size() == 4) app.End();
    };
    app.Run();
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{20, 90, 110, 130}));
}

TEST_F(EventLoopTest, IntervalZeroAndStoppedTimersNeverFire) {
    Timer& zero = form.addTimer("zero");
    Timer& stopped = form.addTimer("stopped");
    stopped.Interval(10);
    stopped.Enabled(false);
    int fired = 0;
    // "zero" is never given an interval, so it keeps zero.
    zero.onTimer = stopped.onTimer = [&] { ++fired; };
    // With nothing that could ever happen, the headless run returns.
    app.Run();
    EXPECT_EQ(fired, 0);
    // No wait ran, so the clock never moved.
    EXPECT_EQ(app.now(), 0u);
}

TEST_F(EventLoopTest, EnablingRestartsTheCount) {
    Timer& t = form.addTimer("t");
    t.Interval(100);
    backend.advance(70);
    t.Enabled(false);
    // Re-enabling at 70 sets the deadline to 70 + 100 = 170, not the 100 of the original count.
    t.Enabled(true);
    EXPECT_EQ(t.deadline(), std::optional<std::uint64_t>(170));
}

TEST_F(EventLoopTest, APauseInsideAHandlerKeepsTheOtherTimerAndTheInputRunning) {
    Timer& animation = form.addTimer("Timer1");
    animation.Interval(20);
    Timer& pause = form.addTimer("Timer2");
    pause.Interval(500);
    pause.Enabled(false);
    bool paused = false;
    pause.onTimer = [&] {
        pause.Enabled(false);
        paused = true;
    };
    int ticks = 0;
    animation.onTimer = [&] {
        if (++ticks == 5) backend.click(100, 10);
    };
    Label& button = form.add<Label>("button");
    button.Move(0, 0, 50, 50);
    Label& other = form.add<Label>("other");
    other.Move(80, 0, 50, 50);
    int clicks = 0;
    other.onClick = [&](std::int16_t) { ++clicks; }; // arrives during the pause
    std::uint64_t pauseEnded = 0;
    button.onClick = [&](std::int16_t) {
        ++clicks;
        paused = false;
        pause.Enabled(true);
        // This nested loop runs until Timer2 fires 500 ms after it was enabled at time 0.
        // Meanwhile Timer1 fires at 20 through 500, 25 times, and its fifth tick at 100 clicks
        // into "other", which spans 80 to 130.
        while (!paused && app.DoEvents()) {
        }
        pauseEnded = app.now();
        app.End();
    };
    backend.click(10, 10);
    app.Run();
    EXPECT_EQ(pauseEnded, 500u);
    EXPECT_EQ(ticks, 25);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventLoopTest, ATimerDoesNotFireAgainWhileItsHandlerPumps) {
    Timer& t = form.addTimer("t");
    t.Interval(10);
    int depth = 0;
    int maxDepth = 0;
    int calls = 0;
    t.onTimer = [&] {
        ++calls;
        maxDepth = std::max(maxDepth, ++depth);
        if (calls == 1) {
            // The clock passes several deadlines, but the nested DoEvents does not call this
            // handler again. The second call comes only after this one returns.
            backend.advance(100);
            app.DoEvents();
        } else {
            app.End();
        }
        --depth;
    };
    app.Run();
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(calls, 2);
}

TEST_F(EventLoopTest, TheFormIsActivatedOnceAtTheStart) {
    int activations = 0;
    form.onActivate = [&] { ++activations; };
    app.Run();
    // Showing the form after Run has returned does not activate it a second time.
    form.show();
    EXPECT_EQ(activations, 1);
}

TEST_F(EventLoopTest, EndStopsEveryFurtherEvent) {
    Label& a = form.add<Label>("a");
    a.Move(0, 0, 50, 50);
    int clicks = 0;
    a.onClick = [&](std::int16_t) {
        ++clicks;
        app.End();
    };
    Timer& t = form.addTimer("t");
    t.Interval(1);
    int ticks = 0;
    t.onTimer = [&] { ++ticks; };
    backend.click(10, 10);
    backend.click(10, 10);
    // The first click's handler calls End, so DoEvents returns false and neither the queued second
    // click nor the timer is dispatched.
    EXPECT_FALSE(app.DoEvents());
    EXPECT_TRUE(app.Ended());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ticks, 0);
    // After End no message box is shown, and Run returns without dispatching anything.
    app.MsgBox("after the end");
    EXPECT_TRUE(backend.messageBoxes().empty());
    app.Run();
    EXPECT_EQ(clicks, 1);
}

TEST(EndTest, TheProgramsEndExitsTheProcessAtOnce) {
    // In ExitProcess mode End exits the process with status 0 at once. The stderr message and
    // exit(3) never run, so stderr stays empty.
    EXPECT_EXIT(
        {
            headless::HeadlessBackend backend(10, 10);
            App app(backend, EndMode::ExitProcess);
            app.End();
            std::fprintf(stderr, "still running\n");
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "^$");
}

TEST(EndTest, AFailedProgramExitsWithItsStatus) {
    // The status given to End becomes the process's exit status, before the exit(3) that follows
    // can run.
    EXPECT_EXIT(
        {
            headless::HeadlessBackend backend(10, 10);
            App app(backend, EndMode::ExitProcess);
            app.End(1);
            std::exit(3);
        },
        ::testing::ExitedWithCode(1), "^$");
}

TEST_F(EventLoopTest, TheFirstEndKeepsItsStatus) {
    EXPECT_EQ(app.exitStatus(), 0);
    app.End(1);
    // A later End with the default status does not replace the 1 recorded first.
    app.End();
    EXPECT_TRUE(app.Ended());
    EXPECT_EQ(app.exitStatus(), 1);
}

TEST_F(EventLoopTest, ClosingTheWindowAsksTheFormThenEndsTheProgram) {
    bool asked = false;
    form.onCloseRequest = [&] {
        EXPECT_FALSE(app.Ended());
        asked = true;
    };
    Timer& t = form.addTimer("t");
    t.Interval(1000);
    // The close request reaches onCloseRequest before the program ends. Run then ends without
    // waiting on the 1000 ms timer, so the clock stays at 0.
    backend.requestClose();
    app.Run();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(app.Ended());
    EXPECT_EQ(app.now(), 0u);
}

TEST_F(EventLoopTest, AMessageBoxCarriesTheProgramsTitleAndWaitsForItsAnswer) {
    Label& a = form.add<Label>("a");
    a.Move(0, 0, 50, 50);
    std::vector<std::string> order;
    // The backend calls this while MsgBox is still blocked, so "box" lands before the "after"
    // pushed once MsgBox returns.
    backend.onMessageBox = [&](const headless::HeadlessBackend::MessageBoxRecord&) {
        order.push_back("box");
    };
    a.onClick = [&](std::int16_t) {
        app.MsgBox("Ошибка при сохранении файла output.csv");
        order.push_back("after");
    };
    backend.click(10, 10);
    app.DoEvents();
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    // The text reaches the backend unchanged, non-ASCII characters included.
    EXPECT_EQ(backend.messageBoxes()[0].title, "GRENDAX");
    EXPECT_EQ(backend.messageBoxes()[0].text, "Ошибка при сохранении файла output.csv");
    EXPECT_EQ(order, (std::vector<std::string>{"box", "after"}));
}

// The window behind a box stays painted: a size change while the box is up
// has the form painted at the new size at once.
TEST_F(EventLoopTest, AWindowResizedBehindAMessageBoxIsPaintedWholeAtItsNewSizeAtOnce) {
    Label& a = form.add<Label>("a");
    a.Move(0, 0, 50, 50);
    a.BackColor(0x0000FF);
    a.onClick = [&](std::int16_t) { app.MsgBox("Неизвестный эффект"); };
    backend.onMessageBox = [&](const headless::HeadlessBackend::MessageBoxRecord&) {
        int presents = backend.presents();
        // The resize is handled inside the box's wait. Exactly one present follows, the far corner
        // shows the form's back at the new size and the label keeps its color. No damage or input
        // event is left over.
        backend.resize(300, 150);
        EXPECT_EQ(backend.presents(), presents + 1);
        EXPECT_EQ(backend.pixel(299, 149), 0x404040u) << "the form's back at the new size";
        EXPECT_EQ(backend.pixel(10, 10), 0xFF0000u) << "the label";
        EXPECT_TRUE(form.damage().empty());
        EXPECT_FALSE(backend.inputPending()) << "no Resized event is left for after the box";
    };
    backend.click(10, 10);
    app.DoEvents();
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
}

TEST_F(EventLoopTest, TheProgramFolderIsTheExecutablesFolder) {
    // The executable's path is read from the Linux /proc link.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(App::Path(), exe.parent_path().string());
}

TEST_F(EventLoopTest, TheFormHandsItsDesignSizeToTheBackendAndPaintsAgain) {
    // After one DoEvents no damage is left, so the damage checked below comes from the design size
    // alone.
    app.DoEvents();
    EXPECT_TRUE(form.damage().empty());
    form.setDesignSize(1912, 1049);
    EXPECT_EQ(backend.designWidth(), 1912);
    EXPECT_EQ(backend.designHeight(), 1049);
    // The whole surface is the fixture backend's 200 by 100.
    EXPECT_EQ(form.damage().area(), 200 * 100) << "the whole surface";
}

TEST_F(EventLoopTest, TheCaptionGoesToTheWindow) {
    form.Caption("GRENDAX");
    EXPECT_EQ(backend.caption(), "GRENDAX");
}

} // namespace
} // namespace toolkit::test
