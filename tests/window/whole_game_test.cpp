// Whole games on the window, played by clicks as a player would: one to a
// win, one to a loss, each to the end screen and out through the exit
// button, with the record it leaves.

#include "game/text_format.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/timer.h"
#include "tests/window/game_fixture.h"
#include "tests/window/game_player.h"

#include <string>

namespace window::test {
namespace {

constexpr int kTurnCap = 60;
// Most seeds give the aiming player a win; these two are fixed so that the
// games are the same on every run.
constexpr std::uint64_t kWinningSeed = 3;
constexpr std::uint64_t kLosingSeed = 1;

class WholeGame : public GameTest {
  protected:
    void startWithSeed(std::uint64_t seed) {
        random = game::RandomSource(seed);
        start();
    }

    bool endScreenShown() const { return form->Fr_Final.Visible(); }

    // The hits the hit labels show over the whole row.
    int shownHits() const {
        int hits = 0;
        for (std::int16_t p = 1; p <= form->LB_Damage.UBound(); ++p)
            if (const std::string& text = form->LB_Damage(p).Caption(); !text.empty())
                hits += std::stoi(text);
        return hits;
    }

    // Plays turn after turn until the end screen shows; false when the cap
    // is reached first.
    bool playToTheEnd(bool aiming) {
        for (int turn = 0; turn < kTurnCap && !endScreenShown(); ++turn) {
            if (aiming) GamePlayer(*form, backend, app).aim();
            click(form->Command1);
        }
        return endScreenShown();
    }

    // Leaves through the exit button of the end screen.
    void leave() {
        ASSERT_TRUE(form->Command2.shown());
        click(form->Command2);
        EXPECT_TRUE(app.Ended());
        EXPECT_EQ(app.exitStatus(), 0);
    }

    // The turn number the end screen shows.
    std::string turnShown() const {
        const std::string& text = form->LB_Final.Caption();
        return text.substr(0, text.find(" ход"));
    }
};

TEST_F(WholeGame, AimingPlayerWinsAndLeavesTheRecordOfTheWin) {
    startWithSeed(kWinningSeed);
    ASSERT_TRUE(playToTheEnd(true));
    const game::GameState& s = form->state();
    ASSERT_EQ(s.Won, 1);
    EXPECT_EQ(turnShown(), game::numberText(s.MoveCount));
    EXPECT_NE(form->LB_Final.Caption().find("Вы разрушили ядро машины и победили!"), std::string::npos);
    EXPECT_FALSE(form->Command1.Enabled());
    leave();
    EXPECT_EQ(record(), " 1;" + game::numberText(s.MoveCount) + "\r\n");
}

TEST_F(WholeGame, PlayerWhoNeverAttacksLosesAndLeavesTheRecordOfTheLoss) {
    startWithSeed(kLosingSeed);
    ASSERT_TRUE(playToTheEnd(false));
    const game::GameState& s = form->state();
    EXPECT_EQ(s.Won, 0);
    EXPECT_LE(s.Lives, 0);
    EXPECT_NE(form->LB_Final.Caption().find("Вы проиграли!"), std::string::npos);
    // The closing phase runs on to the next turn's header after the loss.
    EXPECT_EQ(turnShown(), game::numberText(s.MoveCount - 1));
    std::int16_t lastLine = 0;
    for (std::int16_t i = 0; i <= form->Log.UBound(); ++i)
        if (!form->Log(i).Caption().empty()) lastLine = i;
    EXPECT_EQ(form->Log(lastLine).Caption(), "ХОД" + game::numberText(s.MoveCount))
        << "the log ends with its header";
    EXPECT_FALSE(form->Command1.Enabled());
    leave();
    EXPECT_EQ(record(), " 0;" + game::numberText(s.MoveCount) + "\r\n");
}

// The end screen of a loss shows while the core's turn still runs; the
// player who leaves at once, in the next pause, records the turn it shows.
TEST_F(WholeGame, LeavingTheLossScreenInsideTheCoreTurnRecordsTheTurnShown) {
    startWithSeed(kLosingSeed);
    std::string shownWhenLeaving;
    toolkit::Timer& watcher = form->form().addTimer("watcher");
    watcher.Interval(20);
    watcher.onTimer = [&] {
        if (!endScreenShown() || !shownWhenLeaving.empty()) return;
        shownWhenLeaving = turnShown();
        Spot exit = centre(form->Command2);
        backend.click(exit.x, exit.y);
    };
    for (int turn = 0; turn < kTurnCap && !app.Ended(); ++turn)
        click(form->Command1);
    ASSERT_TRUE(app.Ended());
    ASSERT_FALSE(shownWhenLeaving.empty());
    EXPECT_TRUE(form->rules().closing()) << "left inside the closing turn";
    EXPECT_EQ(game::numberText(form->state().MoveCount), shownWhenLeaving);
    EXPECT_EQ(record(), " 0;" + shownWhenLeaving + "\r\n");
    EXPECT_EQ(app.exitStatus(), 0);
}

} // namespace
} // namespace window::test
