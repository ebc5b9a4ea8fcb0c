// The damage forecast above each module: what its next cycle step will deal
// to the player, as things stand at the start of the player turn.

#include "game/cycle.h"
#include "game/rules.h"
#include "game/text_format.h"

namespace game {

void Rules::ShowDamageCard() {
    for (std::int16_t i = 1; i <= m_state.CardCount; ++i) {
        m_view.setForecastText(i, "");
        const std::int16_t k = m_state.ActiveCard[i];
        if (k == 0) continue;

        const CardRec& card = m_state.Cards[k];
        const std::string* code = cycleStepCode(card, nextCyclePos(card));
        const std::int16_t leftCard = i > 1 ? m_state.ActiveCard[i - 1] : std::int16_t{0};
        const std::int16_t damage = CalcDamageCard(code ? *code : std::string(), leftCard);
        m_view.setForecastText(i, numberText(damage));
        m_view.setForecastColour(i, damage == 0 ? kWhite : kRed);
    }
}

std::int16_t Rules::CalcDamageCard(const std::string& ef, std::int16_t cc) const {
    return codeDamage(ef, cc).value_or(0);
}

} // namespace game
