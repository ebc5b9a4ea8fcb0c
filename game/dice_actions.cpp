// The player's dice actions: selecting a die, rerolling it, correcting it by
// one pip, and laying it on a module or on the shield.

#include "game/dice.h"
#include "game/row.h"
#include "game/rules.h"

#include <algorithm>

namespace game {
namespace {

// Drops the selection, so the next die action needs a fresh selectCub.
void clearSelection(GameState& state) {
    state.ChosenCub = 0;
    state.CubChosen = false;
}

} // namespace

// The reroll, correction and laying actions all start from this. It gives nothing while closing or
// when the selection lies outside this turn's dice.
std::optional<std::int16_t> Rules::actingDie() const {
    if (m_closing) return std::nullopt;
    return selectedDieInPlay(m_state);
}

void Rules::previewAndRedraw() {
    CalcDamage(false);
    m_view.ShowBoard();
}

bool Rules::selectCub(std::int16_t index) {
    if (m_closing || index < 1 || index > m_state.CubCount) return false;
    m_state.CubChosen = true;
    m_state.ChosenCub = index;
    return true;
}

bool Rules::rerollCub() {
    const std::optional<std::int16_t> die = actingDie();
    if (!die) return false;
    // A die already rerolled or corrected, or no rerolls left, changes nothing, but the board is
    // still redrawn and the result is true.
    if (m_state.CubMod[*die] == kDieUnchanged && m_state.Rerolls > 0) {
        --m_state.Rerolls;
        const std::int16_t old = m_state.CubValue[*die];
        m_state.CubValue[*die] = RollCub(m_random);
        // A die on the shield has its face counted in Shield, so the shield moves by the change:
        // shield 7 with a 3 rerolled to 5 becomes 9.
        if (m_state.CubPlace[*die] == kPlaceOnShield)
            m_state.Shield = static_cast<std::int16_t>(m_state.Shield + m_state.CubValue[*die] - old);
        m_state.CubMod[*die] = kDieRerolled;
    }
    previewAndRedraw();
    return true;
}

bool Rules::raiseCub() {
    return correctCub(+1);
}

bool Rules::lowerCub() {
    return correctCub(-1);
}

bool Rules::correctCub(int step) {
    const std::optional<std::int16_t> die = actingDie();
    if (!die) return false;
    // Rerolls and corrections share CubMod, so a die takes only one of them a turn.
    if (m_state.CubMod[*die] == kDieUnchanged && m_state.Corrects > 0) {
        --m_state.Corrects;
        std::int16_t& value = m_state.CubValue[*die];
        // A 6 raised or a 1 lowered keeps its face but still spends the correction.
        const std::int16_t moved = static_cast<std::int16_t>(std::clamp(value + step, 1, 6));
        // Only a face that really moved shifts the shield, and it shifts by the step: a shield die
        // 4 raised to 5 adds 1, and a 6 raised adds nothing.
        if (moved != value && m_state.CubPlace[*die] == kPlaceOnShield)
            m_state.Shield = static_cast<std::int16_t>(m_state.Shield + step);
        value = moved;
        m_state.CubMod[*die] = kDieCorrected;
    }
    previewAndRedraw();
    return true;
}

bool Rules::layOnModule(std::int16_t index) {
    if (index < 1 || index > kCardTotal) return false;
    const std::optional<std::int16_t> die = actingDie();
    // The index is a row position, and an empty position refuses the die.
    if (!die || m_state.ActiveCard[index] == 0) return false;

    RemoveCub(m_state, *die);
    m_state.CubPlace[*die] = index;
    // The card table refuses cards whose Slots lie outside 1..3; the clamp
    // only keeps the search inside the slot array.
    const int slots = std::clamp<int>(m_state.Cards[m_state.ActiveCard[index]].Slots, 1, kSlotsMax);
    bool laid = false;
    // Fills the first free slot, combination by combination, within the card's slot count. With 2
    // slots and combination 1 full, the die goes to slot 1 of combination 2. If every combination
    // is full, CubPlace still names the module but no slot holds the die.
    for (auto& combination : m_state.CardCub[index]) {
        for (int slot = 1; slot <= slots && !laid; ++slot) {
            if (combination[slot] == 0) {
                combination[slot] = *die;
                laid = true;
            }
        }
        if (laid) break;
    }
    clearSelection(m_state);
    m_view.ShowBoard();
    CalcDamage(false);
    return true;
}

bool Rules::layOnShield() {
    if (m_closing) return false;
    // Counts shield dice over all ten dice and refuses at ShieldMax before any die is looked at.
    const auto onShield = std::count(m_state.CubPlace.begin(), m_state.CubPlace.end(), kPlaceOnShield);
    if (onShield >= m_state.ShieldMax) return false;

    // Without a die in play, this still recomputes the damage and returns true.
    if (const std::optional<std::int16_t> die = actingDie()) {
        RemoveCub(m_state, *die);
        m_state.Shield = static_cast<std::int16_t>(m_state.Shield + m_state.CubValue[*die]);
        m_state.CubPlace[*die] = kPlaceOnShield;
        clearSelection(m_state);
        m_view.ShowBoard();
    }
    CalcDamage(false);
    return true;
}

} // namespace game
