#include "window/form1.h"

#include "game/card_table.h"
#include "game/new_game.h"
#include "platform/toolkit/app.h"

#include <cstdio>
#include <utility>

namespace window {
namespace {

constexpr const char* kOpeningLine = "AI угрожает миру! Пора с ним разобраться!";
constexpr int kFailedStart = 1;

} // namespace

void Form1::Form_Activate() {
    // The window is activated once at start; a toolkit that raises the
    // activation again must not start a second game in the first.
    if (m_started) return;
    m_started = true;

    // The counters are set before anything is read, so that a start-up that
    // stops at the card table leaves them set; newGame() sets them again with
    // the rest of the new game.
    game::setStartCounters(m_state);
    loadDeckAndBackdrop();

    game::Outcome<game::CardTable> cards = game::loadCardTable(m_folder);
    if (!cards) {
        // No element of the game exists yet, so the window shows no die.
        std::fprintf(stderr, "GRENDAX: %s\n", cards.error().c_str());
        app().MsgBox(cards.error());
        app().End(kFailedStart);
        return;
    }

    createArrays();
    layOutLog();
    fitBackdrop();
    // The random source comes seeded: from the time of day in the program,
    // with a fixed seed in tests. The deck takes its first draws.
    game::newGame(m_state, std::move(cards.value()), m_random);
    m_state.CardWidth = IMG_Card(0).Width();

    Cleardtext();
    game::Colour white = 0;
    Dtext(kOpeningLine, white);
    m_rules.NewMovePl();
    ShowBoard();
    ShowStat();
}

} // namespace window
