// Thousands of seeded games with the shipped card table, played to their end
// by a player who clicks at random, with the game's invariants checked after
// every click and at every pause of every closing phase.

#include "game/card_table.h"
#include "game/new_game.h"
#include "game/row.h"
#include "game/rules.h"
#include "tests/game/invariants.h"
#include "tests/under_sanitizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace game;
using game::test::InvariantCheck;
using game::test::Phase;

// Under the sanitizers a third of the games, to stay within a few seconds.
constexpr int kGames = grendaxtest::kUnderSanitizer ? 1000 : 3000;
constexpr int kTurnCap = 60;
constexpr int kMostClicksPerTurn = 24;
constexpr std::size_t kTriesPerDie = 3; // modules the aiming player tries a die on
// From this turn on the player leaves the shield alone, so that the core,
// which deals at least 6 in every 5 turns, ends even a game of stalemate.
constexpr int kLastShieldTurn = 40;

// The window as the monkey needs it, without a record of every call, which a
// few thousand games would make slow: the hits the labels show, the phase of
// a pause from the line drawn before it, the end screen and message boxes.
class MonkeyView : public GameView {
  public:
    std::function<void(Phase)> onPause;
    std::function<void()> onMsgEND;
    std::string firstBox;

    // The hits that the hit labels show over the whole row.
    int shownHits() const {
        int hits = 0;
        for (int h : m_hits)
            hits += h;
        return hits;
    }

    void Dtext(const std::string&, const Colour&) override {}
    void Cleardtext() override {}
    void ShowBoard() override {}
    void ShowActiveCard(std::int16_t, Colour colour) override {
        m_phase = colour == kGreen ? Phase::attackPause : Phase::coreTurnPause;
    }
    void hideActiveCard() override {}
    void Pause(std::int32_t) override { onPause(m_phase); }
    void MsgEND(const std::string&) override { onMsgEND(); }
    void msgBox(const std::string& text) override {
        if (firstBox.empty()) firstBox = "[" + text + "]";
    }
    void setHitText(std::int16_t position, const std::string& text) override {
        m_hits[position] = text.empty() ? 0 : std::stoi(text);
    }
    void setForecastText(std::int16_t, const std::string&) override {}
    void setForecastColour(std::int16_t, Colour) override {}
    void setTurnButtonEnabled(bool) override {}

  private:
    Phase m_phase = Phase::player;
    std::array<int, kCardTotal + 1> m_hits{};
};

// The player's own random choices, apart from the game's random source.
class RandomPlayer {
  public:
    explicit RandomPlayer(std::uint32_t seed) : m_random(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // One click on a die, a button, a picture of the row or the shield.
    bool click(const GameState& state, Rules& rules) {
        const bool mayShield = state.MoveCount < kLastShieldTurn;
        int kind = below(100);
        if (kind < 30)
            return state.CubCount >= 1 &&
                   rules.selectCub(static_cast<std::int16_t>(1 + below(state.CubCount)));
        if (kind < 56) return change(rules);
        if (kind < 85 || !mayShield) return rules.layOnModule(pictureOfTheRow(state));
        return rules.layOnShield();
    }

    // A click on the reroll, +1 or -1 button.
    bool change(Rules& rules) {
        int kind = below(3);
        return kind == 0 ? rules.rerollCub() : kind == 1 ? rules.raiseCub() : rules.lowerCub();
    }

    // A click while a turn closes, the turn button included.
    bool clickDuringPause(const GameState& state, Rules& rules) {
        return below(4) == 0 ? rules.closingPhase() : click(state, rules);
    }

    // 1 to n in a random order.
    std::vector<std::int16_t> shuffled(int n) {
        std::vector<std::int16_t> order;
        for (int i = 1; i <= n; ++i)
            order.push_back(static_cast<std::int16_t>(i));
        std::shuffle(order.begin(), order.end(), m_random);
        return order;
    }

  private:
    // Mostly a module, else any picture: the deck, a module, an empty position.
    std::int16_t pictureOfTheRow(const GameState& state) {
        int modules = CalcActiveCard(state);
        if (modules == 0 || below(4) == 0) return static_cast<std::int16_t>(below(kCardTotal + 1));
        return static_cast<std::int16_t>(1 + below(modules));
    }

    std::mt19937 m_random;
};

// One game set up as the start-up does, played to its end.
class MonkeyGame {
  public:
    MonkeyGame(const CardTable& cards, std::uint32_t seed) : m_seed(seed), m_random(seed), m_player(seed) {
        newGame(m_state, cards, m_random);
        m_view.onMsgEND = [this] {
            if (m_turnShownAtEnd < 0) m_turnShownAtEnd = m_state.MoveCount;
        };
        m_view.onPause = [this](Phase phase) { duringPause(phase); };
        m_rules.NewMovePl();
    }

    // Half of the games go to a player who clicks anywhere, the other half to
    // one who tries each die on up to three modules until the preview shows a
    // new hit; both choose at random. Returns what went wrong, if anything.
    std::string play() {
        if (!checked("start-up")) return m_broken;
        const bool aiming = m_seed % 2 == 0;
        while (!m_state.GameOver && m_state.MoveCount <= kTurnCap) {
            if (aiming && !aimEveryDie()) return m_broken;
            int clicks = m_player.below((aiming ? kMostClicksPerTurn / 4 : kMostClicksPerTurn) + 1);
            for (int i = 0; i < clicks; ++i) {
                m_player.click(m_state, m_rules);
                if (!checked("a click")) return m_broken;
            }
            m_where = "the closing phase";
            if (!m_rules.closingPhase()) return fail("the turn button was refused");
            if (!m_broken.empty()) return m_broken;
            // After a win the laid dice keep their places: no turn clears them.
            if (m_state.Won != 1 && !checked("the closing phase")) return m_broken;
        }
        m_where = "the end";
        if (!m_view.firstBox.empty()) return fail("a message box " + m_view.firstBox);
        if (!m_state.GameOver) return fail("no end within " + std::to_string(kTurnCap) + " turns");
        // A win ends at the turn it shows; a loss runs on to the next header.
        if (m_state.MoveCount != m_turnShownAtEnd + (won() ? 0 : 1))
            return fail("the end screen showed turn " + std::to_string(m_turnShownAtEnd));
        if (m_rules.closingPhase()) return fail("the turn button works after the end");
        return {};
    }

    bool won() const { return m_state.Won == 1; }

  private:
    bool aimEveryDie() {
        for (std::int16_t die : m_player.shuffled(m_state.CubCount)) {
            m_rules.selectCub(die);
            if (m_player.below(3) == 0) m_player.change(m_rules);
            if (!checked("a die changed")) return false;
            const int hitsBefore = m_view.shownHits();
            bool scored = false;
            std::vector<std::int16_t> modules = m_player.shuffled(CalcActiveCard(m_state));
            if (modules.size() > kTriesPerDie) modules.resize(kTriesPerDie);
            for (std::int16_t position : modules) {
                m_rules.selectCub(die);
                m_rules.layOnModule(position);
                if (!checked("a die laid on a module")) return false;
                scored = m_view.shownHits() > hitsBefore;
                if (scored) break;
            }
            // A die that scores nowhere gets one more change where it lies,
            // then stays on the last module tried, where a later die may
            // complete its combination, or now and then goes to the shield.
            if (!scored) {
                m_rules.selectCub(die);
                m_player.change(m_rules);
                if (!checked("a laid die changed")) return false;
                scored = m_view.shownHits() > hitsBefore;
            }
            if (!scored && m_state.MoveCount < kLastShieldTurn && m_player.below(3) == 0) {
                m_rules.selectCub(die);
                m_rules.layOnShield();
                if (!checked("a die laid on the shield")) return false;
            }
        }
        return true;
    }

    bool checked(const std::string& where) {
        m_where = where;
        if (m_invariants.check(m_state, Phase::player)) return true;
        fail(m_invariants.broken());
        return false;
    }

    std::string fail(const std::string& what) {
        if (m_broken.empty())
            m_broken = "seed " + std::to_string(m_seed) + ", turn " + std::to_string(m_state.MoveCount) +
                       ", " + m_where + ": " + what;
        return m_broken;
    }

    void duringPause(Phase phase) {
        // A click that got through could pause again; do not recurse then.
        if (m_inPause) return;
        m_inPause = true;
        if (!m_invariants.check(m_state, phase)) fail(m_invariants.broken());
        if (!m_rules.closing()) fail("a pause outside a closing phase");
        if (m_player.clickDuringPause(m_state, m_rules)) fail("a click during a pause acted");
        m_inPause = false;
    }

    std::uint32_t m_seed;
    GameState m_state;
    MonkeyView m_view;
    RandomSource m_random;
    Rules m_rules{m_state, m_view, m_random};
    RandomPlayer m_player;
    InvariantCheck m_invariants;
    std::string m_where;
    std::string m_broken;
    int m_turnShownAtEnd = -1;
    bool m_inPause = false;
};

TEST(Monkey, RandomGamesWithTheShippedCardsKeepTheInvariantsAndEnd) {
    Outcome<CardTable> cards = loadCardTable(GRENDAX_RUNTIME_DIR);
    ASSERT_TRUE(cards.ok()) << cards.error();

    // Even seeds play the aiming player, odd seeds the one who clicks anywhere.
    int won[2] = {};
    for (std::uint32_t seed = 1; seed <= kGames; ++seed) {
        MonkeyGame game(cards.value(), seed);
        std::string broken = game.play();
        ASSERT_TRUE(broken.empty()) << broken;
        if (game.won()) ++won[seed % 2];
    }
    const auto share = [](int count, int games) {
        std::ostringstream text;
        text.precision(3);
        text << count << " won (" << 100.0 * count / games << "%)";
        return text.str();
    };
    std::cout << "monkey: " << kGames << " games played, " << share(won[0] + won[1], kGames)
              << "; aiming player " << share(won[0], kGames / 2) << ", anywhere player "
              << share(won[1], kGames / 2) << "\n";
    RecordProperty("games", kGames);
    RecordProperty("won", won[0] + won[1]);
}

} // namespace
