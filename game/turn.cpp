// The turn cycle: the closing phase that the turn button starts, the core's
// turn within it, and the start of each player turn.

#include "game/cycle.h"
#include "game/dice.h"
#include "game/row.h"
#include "game/rules.h"
#include "game/text_format.h"

#include <algorithm>

namespace game {
namespace {

constexpr std::int16_t kTurnRerolls = 3;
constexpr std::int16_t kTurnCorrects = 3;
constexpr std::int16_t kCutShieldDice = 1;
// The hit labels under row positions 1..10.
constexpr std::int16_t kHitLabels = 10;

} // namespace

bool Rules::closingPhase() {
    if (m_closing || m_state.GameOver) return false;
    m_closing = true;
    m_view.setTurnButtonEnabled(false);

    m_view.Cleardtext();
    CalcDamage(true);
    // The dice blocked in the core's last turn come back after the attack.
    m_state.CubCount =
        std::min<std::int16_t>(static_cast<std::int16_t>(m_state.CubCount + m_state.BlockedCubs), kDiceTotal);
    m_state.BlockedCubs = 0;
    if (!m_state.GameOver) {
        AI();
        DealCard(m_state);
        m_state.CubCount = static_cast<std::int16_t>(m_state.CubCount - m_state.BlockedCubs);
        m_state.ShieldMax = m_state.ShieldCut ? kCutShieldDice : kShieldDice;
        m_state.ShieldCut = false;
        NewMovePl();
    }
    m_view.ShowBoard();

    m_closing = false;
    if (!m_state.GameOver) m_view.setTurnButtonEnabled(true);
    return true;
}

void Rules::AI() {
    for (std::int16_t i = 1; i <= m_state.CardCount; ++i) {
        if (m_state.ActiveCard[i] == 0) continue;
        stepCycle(m_state, m_state.ActiveCard[i], [&](const std::string& code) { Effect(code, i); });
        m_view.ShowBoard();
        m_view.ShowActiveCard(i, kRed);
        m_view.Pause(kStepPause);
    }
    m_view.hideActiveCard();
}

void Rules::NewMovePl() {
    m_state.CubMod.fill(kDieUnchanged);
    m_state.CubPlace.fill(kPlaceInPool);
    for (std::int16_t position = 1; position <= kCardTotal; ++position)
        ReturnCub(m_state, position);

    ShowDamageCard();
    ++m_state.MoveCount;
    m_view.Dtext("ХОД" + numberText(m_state.MoveCount), kWhite);
    m_state.Shield = 0;
    m_state.Rerolls = kTurnRerolls;
    m_state.Corrects = kTurnCorrects;
    RollCubs(m_state, m_random);
    for (std::int16_t i = 1; i <= kHitLabels; ++i)
        m_view.setHitText(i, "");
}

} // namespace game
