// The player's attack: the laid dice scored against the modules' patterns,
// the damage to the modules and their destruction codes.

#include "game/dice_pattern.h"
#include "game/row.h"
#include "game/rules.h"
#include "game/text_format.h"
#include "game/utf8.h"

#include <algorithm>

namespace game {
namespace {

constexpr const char* kWinText = "Вы разрушили ядро машины и победили!";

} // namespace

// With mode false only each module's hit count is shown. With mode true each live module's hits
// are also dealt as damage, its dice go back, the board is redrawn and the attack pauses before
// the next module. DeckPos - 1 is the number of positions dealt so far, e.g. DeckPos 4 scores
// positions 1 to 3.
void Rules::CalcDamage(bool mode) {
    const std::int16_t dealt = static_cast<std::int16_t>(m_state.DeckPos - 1);
    for (std::int16_t i = 1; i <= dealt; ++i) {
        m_view.setHitText(i, "");
        if (m_state.ActiveCard[i] == 0) {
            // Dice can lie here only when this module fell earlier in the attack.
            if (mode) ReturnCub(m_state, i);
            continue;
        }
        const std::int16_t hits = countHits(m_state, i);
        // A module with no hits keeps a blank label rather than showing 0.
        m_view.setHitText(i, hits > 0 ? numberText(hits) : "");
        if (!mode) continue;

        if (hits > 0) CardDamage(i, hits);
        // Dice return even when they scored nothing, so no scored module keeps its dice.
        ReturnCub(m_state, i);
        m_view.ShowBoard();
        m_view.ShowActiveCard(i, kGreen);
        m_view.Pause(kStepPause);
    }
    Zip(m_state);
    // The win message is shown once, after every position is scored and Zip has run, rather than
    // at the moment the core falls.
    if (m_state.GameOver && m_state.Won == 1) m_view.MsgEND(kWinText);
}

// Destruction can cascade, since FinalEffect may call back here for other positions. For example,
// Life 3 taking 4 damage leaves -1, which destroys the module.
void Rules::CardDamage(std::int16_t j, std::int16_t Damage) {
    const std::int16_t k = m_state.ActiveCard[j];
    if (k == 0) return;
    CardRec& card = m_state.Cards[k];
    card.Life = static_cast<std::int16_t>(card.Life - Damage);
    if (card.Life >= 1) {
        m_view.Dtext(card.Name + ": -" + plainNumberText(Damage) + " урона", kGreen);
        return;
    }

    m_view.Dtext(card.Name + ": модуль уничтожен!", kGreen);
    // The position is cleared before FinalEffect runs, so the A1 sweep skips the module that has
    // just fallen.
    m_state.ActiveCard[j] = 0;
    ++m_state.CubCount;
    if (k == kCoreCard) {
        m_state.Won = 1;
        m_state.GameOver = true;
    }
    // The cap is applied after the increment, so destroying a module never raises CubCount past
    // kDiceTotal.
    m_state.CubCount = std::min<std::int16_t>(m_state.CubCount, kDiceTotal);
    FinalEffect(card.Final, j);
}

void Rules::FinalEffect(const std::string& ef, std::int16_t j) {
    // Codes are counted in characters, not bytes. Any code that is not exactly two characters does
    // nothing, and clampCore is skipped for it as well.
    if (characterCount(ef) != 2) return;
    const std::string_view a = characterAt(ef, 0);
    const std::string_view b = characterAt(ef, 1);

    if (a == "A") {
        if (b == "1") {
            for (std::int16_t p = 1; p <= m_state.CardCount; ++p)
                if (m_state.ActiveCard[p] != 0) CardDamage(p, 1);
            m_view.Dtext("-1 урона всем модулям!", kGreen);
        }
        if (b == "2") {
            m_state.Razum = static_cast<std::int16_t>(m_state.Razum - 2);
            m_state.Power = static_cast<std::int16_t>(m_state.Power - 2);
            m_view.Dtext("-2 Силе и Разуму ядра!", kGreen);
        }
        if (b == "L") {
            if (const std::optional<Neighbour> target = leftNeighbour(j)) {
                m_view.Dtext(m_state.Cards[target->card].Name + ": еще -2 урона", kGreen);
                CardDamage(target->position, 2);
            }
        }
    } else if (a == "P") {
        if (b == "2") {
            m_state.Power = static_cast<std::int16_t>(m_state.Power + 2);
            m_view.Dtext("Сила ядра: +2", kRed);
        }
        if (b == "-") {
            m_state.Power = static_cast<std::int16_t>(m_state.Power - 1);
            m_view.Dtext("Сила ядра: -1", kGreen);
        }
    } else {
        // A code whose first character is neither A nor P is shown to the player as it stands.
        m_view.msgBox(ef);
    }
    clampCore();
}

} // namespace game
