#include "window/form1.h"

#include "game/card_table.h"
#include "game/dice.h"
#include "game/row.h"
#include "platform/toolkit/app.h"

#include <cstdio>

namespace window {
namespace {

constexpr const char* kOpeningLine = "AI угрожает миру! Пора с ним разобраться!";
constexpr int kFirstDeal = 3;
constexpr int kFailedStart = 1;

} // namespace

void Form1::Form_Activate() {
    // The window is activated once at start; a toolkit that raises the
    // activation again must not start a second game in the first.
    if (m_started) return;
    m_started = true;

    // The random source comes seeded: from the time of day in the program,
    // with a fixed seed in tests.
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
    m_state.Cards = cards.value();

    createArrays();
    layOutLog();
    fitBackdrop();
    game::buildDeck(m_state, m_random);
    m_state.ShieldMax = 4;
    m_state.CardWidth = IMG_Card(0).Width();
    for (int i = 0; i < kFirstDeal; ++i)
        game::DealCard(m_state);

    Cleardtext();
    game::Colour white = 0;
    Dtext(kOpeningLine, white);
    m_rules.NewMovePl();
    ShowBoard();
    ShowStat();
}

} // namespace window
