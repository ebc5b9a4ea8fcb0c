// Long play on the game window: hundreds of seeded whole games, each on a
// window of its own as each run of the program plays one, played by clicks
// to the end screen and out through the exit button; in the first game
// thousands of redraws and glide ticks in a row. After every action the
// game's invariants hold; after every turn the live objects of the graphics
// layers and the window's controls are as many as after the turn before;
// every game leaves its record, and a closed window leaves no object behind.

#include "tests/game/invariants.h"
#include "tests/platform/live_objects.h"
#include "tests/under_sanitizer.h"
#include "tests/window/game_fixture.h"
#include "tests/window/game_player.h"
#include "window/artwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

namespace window::test {
namespace {

// Under the sanitizers thirty games, to stay within a minute.
constexpr int kRuns = 5;
constexpr int kGamesPerRun = (grendaxtest::kUnderSanitizer ? 30 : 500) / kRuns;
constexpr int kRedraws = 5000;
constexpr int kTurnCap = 60;
// From this turn on the player leaves the shield alone, so that the core
// ends even a game of stalemate.
constexpr int kLastShieldTurn = 40;
constexpr int kMostClicksPerTurn = 16;
constexpr int kMostClicksPerPause = 4;

// What a window keeps alive: the objects of the graphics layers and the
// controls of the window.
struct Live {
    platformtest::LiveObjects objects;
    std::size_t controls = 0;
    bool operator==(const Live&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Live& live) {
    return os << live.objects << ", controls " << live.controls;
}

Live liveObjects(Form1& window) {
    return {platformtest::liveObjects(), allControls(window).size()};
}

// What the games came to.
struct Tally {
    int games = 0;
    int wins = 0;
    long long actions = 0;
    long long turns = 0;
    long long pauseTicks = 0; // glide ticks inside the pauses of closing turns
};

// One game on a window of its own over the shared program folder, played
// by clicks; what went wrong is kept in `broken`.
class SoakGame {
  public:
    SoakGame(const std::string& folder, std::uint32_t seed)
        : m_seed(seed), m_random(seed), m_form(m_app, m_random, folder), m_player(m_form, m_backend, m_app),
          m_choices(seed) {
        m_player.afterClick = [this] {
            ++m_actions;
            if (!endScreenShown()) check("a die laid");
        };
        // Every glide tick inside a pause of a closing turn is an action too.
        auto tick = m_form.Timer1.onTimer;
        m_form.Timer1.onTimer = [this, tick] {
            tick();
            if (m_form.rules().closing()) checkPause();
        };
    }

    // Starts the game and plays it to its end and out; `redraws` redraws
    // and glide ticks in a row come first.
    void play(int redraws, Tally& tally) {
        m_form.form().show();
        m_app.DoEvents();
        if (!check("the start-up")) return;
        if (redraws > 0 && !redrawInARow(redraws)) return;
        const bool aiming = m_seed % 2 == 0;
        // The strips make each face's picture when it is first shown and
        // keep it; made now, they are part of the count from the start.
        for (std::int16_t face = 0; face < 6; ++face) {
            m_form.PictureClip1.GraphicCell(face);
            m_form.PictureClip2.GraphicCell(face);
        }
        // What every turn must come back to.
        const Live settled = liveObjects(m_form);
        const game::GameState& s = m_form.state();
        while (!endScreenShown() && s.MoveCount <= kTurnCap) {
            const bool shield = s.MoveCount < kLastShieldTurn;
            if (aiming) m_player.aim(shield);
            if (!m_broken.empty()) return;
            for (int i = below(kMostClicksPerTurn / (aiming ? 4 : 1) + 1); i > 0; --i) {
                randomAction(shield);
                if (!check("a click")) return;
            }
            // The turn button, with clicks that arrive while the turn closes.
            toolkit::Rect r = m_form.Command1.surfaceRect();
            m_backend.click(r.x + r.w / 2, r.y + r.h / 2);
            for (int i = below(kMostClicksPerPause + 1); i > 0; --i)
                queueRandomClick(shield);
            m_app.DoEvents();
            ++m_actions;
            ++tally.turns;
            if (!m_broken.empty()) return;
            if (m_app.Ended()) return fail("the program ended during a turn");
            // After a win the laid dice keep their places: no turn clears them.
            if (s.Won != 1 && !check("the closing phase")) return;
            const Live now = liveObjects(m_form);
            if (!(now == settled)) {
                std::ostringstream text;
                text << "live objects went from " << settled << " to " << now;
                return fail(text.str());
            }
        }
        if (!endScreenShown()) return fail("no end within " + std::to_string(kTurnCap) + " turns");
        if (!m_backend.messageBoxes().empty())
            return fail("a message box: " + m_backend.messageBoxes()[0].text);
        m_player.click(m_form.Command2);
        if (!m_app.Ended() || m_app.exitStatus() != 0) return fail("the exit button did not end the program");
        tally.wins += s.Won == 1;
        tally.actions += m_actions;
        tally.pauseTicks += m_pauseTicks;
    }

    const std::string& broken() const { return m_broken; }

  private:
    bool endScreenShown() const { return m_form.Fr_Final.Visible(); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_choices); }

    bool redrawInARow(int redraws) {
        const Live before = liveObjects(m_form);
        for (int i = 0; i < redraws; ++i) {
            m_form.ShowBoard();
            m_app.DoEvents(); // paints, then waits for the next glide tick
            ++m_actions;
            if (!check("a redraw")) return false;
            if (!(liveObjects(m_form) == before)) {
                fail("live objects grew over the redraws");
                return false;
            }
        }
        return true;
    }

    // A click on a die, a button, a picture of the row or the shield, or a
    // move of the mouse anywhere.
    void randomAction(bool shield) {
        queueRandomClick(shield);
        m_app.DoEvents();
        ++m_actions;
    }

    void queueRandomClick(bool shield) {
        const game::GameState& s = m_form.state();
        const int kind = below(100);
        const toolkit::Control* target = nullptr;
        if (kind < 30) {
            target = &m_form.LB_Cub(static_cast<std::int16_t>(1 + below(std::max<int>(s.CubCount, 1))));
        } else if (kind < 56) {
            const toolkit::Control* buttons[] = {&m_form.CMD_Reroll, &m_form.CMD_Plus, &m_form.CMD_Minus};
            target = buttons[below(3)];
        } else if (kind < 85 || !shield) {
            const toolkit::Rect r =
                m_form.IMG_Card(static_cast<std::int16_t>(below(std::max<int>(s.CardCount, 1) + 1)))
                    .surfaceRect();
            m_backend.click(r.x + r.w / 2, r.y + 8);
            return;
        } else if (kind < 95) {
            target = &m_form.IMG_Shield;
        } else {
            m_backend.mouseMove(below(m_backend.width()), below(m_backend.height()));
            return;
        }
        const toolkit::Rect r = target->surfaceRect();
        m_backend.click(r.x + r.w / 2, r.y + r.h / 2);
    }

    bool check(const std::string& where) {
        if (m_invariants.check(m_form.state(), game::test::Phase::player)) return true;
        fail(where + ": " + m_invariants.broken());
        return false;
    }

    void checkPause() {
        ++m_pauseTicks;
        // The line under the acting module is green in the attack, red in
        // the core's turn.
        const bool attack = m_form.LineCard.BorderColor() == static_cast<toolkit::OleColor>(game::kGreen);
        if (!m_invariants.check(m_form.state(),
                                attack ? game::test::Phase::attackPause : game::test::Phase::coreTurnPause))
            fail("a pause: " + m_invariants.broken());
    }

    void fail(const std::string& what) {
        if (m_broken.empty())
            m_broken = "seed " + std::to_string(m_seed) + ", turn " +
                       std::to_string(m_form.state().MoveCount) + ", " + what;
    }

    std::uint32_t m_seed;
    headless::HeadlessBackend m_backend{1920, 1049};
    toolkit::App m_app{m_backend};
    game::RandomSource m_random;
    Form1 m_form;
    GamePlayer m_player;
    std::mt19937 m_choices;
    game::test::InvariantCheck m_invariants;
    long long m_actions = 0;
    long long m_pauseTicks = 0;
    std::string m_broken;
};

// The program folder with the shipped card table and the build's artwork
// when it is there, less the window's background: decoding the largest
// picture for every window would take most of the time of a short game.
void fillFolder(const game::test::TempFolder& folder) {
    folder.write("card.csv", shippedCards());
    for (const char* sub : {"art", "card"}) {
        const std::filesystem::path from = std::filesystem::path(GRENDAX_RUNTIME_DIR) / sub;
        if (std::filesystem::is_directory(from))
            std::filesystem::copy(from, std::filesystem::path(folder.path()) / sub,
                                  std::filesystem::copy_options::recursive);
    }
    std::filesystem::remove(std::filesystem::path(folder.path()) / artwork::kBackground);
}

std::size_t recordLines(const std::string& folder) {
    std::ifstream in(folder + "/output.csv");
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

// The games are played in five runs of consecutive seeds, one test each, so
// that the test runner can play them side by side; the first game of the
// first run has its redraws in a row.
class Soak : public testing::TestWithParam<int> {};

TEST_P(Soak, WholeGamesKeepTheInvariantsAndNoTurnKeepsAnObject) {
    const std::uint32_t first = static_cast<std::uint32_t>(GetParam() * kGamesPerRun + 1);
    game::test::TempFolder folder;
    fillFolder(folder);
    Tally tally;
    platformtest::LiveObjects baseline;
    for (std::uint32_t seed = first; seed < first + kGamesPerRun; ++seed) {
        std::string broken;
        {
            SoakGame game(folder.path(), seed);
            game.play(seed == 1 ? kRedraws : 0, tally);
            broken = game.broken();
        }
        ASSERT_TRUE(broken.empty()) << broken;
        ++tally.games;
        ASSERT_EQ(recordLines(folder.path()), static_cast<std::size_t>(tally.games)) << "seed " << seed;
        // The first window leaves what the process keeps once (the graphics
        // library, caches); every later one leaves nothing.
        const platformtest::LiveObjects left = platformtest::liveObjects();
        if (seed == first) baseline = left;
        ASSERT_EQ(left, baseline) << "seed " << seed;
    }
    std::cout << "soak: seeds " << first << " to " << first + kGamesPerRun - 1 << ": " << tally.games
              << " games, " << tally.wins << " won, " << tally.actions << " actions, " << tally.turns
              << " turns, " << tally.pauseTicks << " glide ticks checked in pauses\n";
    RecordProperty("games", tally.games);
    RecordProperty("wins", tally.wins);
    RecordProperty("actions", std::to_string(tally.actions));
    RecordProperty("turns", std::to_string(tally.turns));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, testing::Range(0, kRuns));

} // namespace
} // namespace window::test
