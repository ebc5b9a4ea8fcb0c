/*
 * Drives the window as a player: each click presses a point on the headless backend, pumps events,
 * then runs afterClick. aim orders the modules with the core first and asks scoringDice for each
 * combination, selecting each die and laying it on the module. Dice left over go to the shield.
 */
#include "tests/window/game_player.h"

#include "game/dice_pattern.h"

#include <algorithm>
#include <functional>

namespace window::test {

void GamePlayer::click(const toolkit::Control& control) {
    toolkit::Rect r = control.surfaceRect();
    m_backend.click(r.x + r.w / 2, r.y + r.h / 2);
    m_app.DoEvents();
    if (afterClick) afterClick();
}

void GamePlayer::clickModule(std::int16_t position) {
    toolkit::Rect r = m_form.IMG_Card(position).surfaceRect();
    // Clicks 8 pixels below the module's top, away from the dice laid on it.
    m_backend.click(r.x + r.w / 2, r.y + 8);
    m_app.DoEvents();
    if (afterClick) afterClick();
}

void GamePlayer::aim(bool useShield) {
    const game::GameState& s = m_form.state();
    std::vector<std::int16_t> free;
    for (std::int16_t die = 1; die <= s.CubCount; ++die)
        free.push_back(die);
    std::vector<std::int16_t> row;
    // Core modules are inserted at the front, so ActiveCard {5, core, 7} at positions 1 to 3 gives
    // the row 2, 1, 3.
    for (std::int16_t p = 1; p <= s.CardCount; ++p)
        if (s.ActiveCard[p] == game::kCoreCard)
            row.insert(row.begin(), p);
        else if (s.ActiveCard[p] != 0)
            row.push_back(p);
    for (std::int16_t p : row) {
        const game::CardRec& card = s.Cards[s.ActiveCard[p]];
        // A module takes at most Life combinations, and fewer once no scoring choice is left.
        for (int combination = 0; combination < card.Life; ++combination) {
            std::vector<std::int16_t> dice = scoringDice(card, free);
            if (dice.empty()) break;
            for (std::int16_t die : dice) {
                click(m_form.LB_Cub(die));
                clickModule(p);
                std::erase(free, die);
            }
        }
    }
    if (!useShield) return;
    // At most ShieldMax of the leftovers go to the shield, in free order.
    for (std::size_t i = 0; i < free.size() && static_cast<int>(i) < s.ShieldMax; ++i) {
        click(m_form.LB_Cub(free[i]));
        click(m_form.IMG_Shield);
    }
}

std::vector<std::int16_t> GamePlayer::scoringDice(const game::CardRec& card,
                                                  const std::vector<std::int16_t>& free) const {
    const game::GameState& s = m_form.state();
    const game::PatternForm pattern = game::choosePatternForm(card.Pattern);
    const int slots = card.Slots;
    std::vector<std::int16_t> chosen;
    // A depth-first search tries free dice in order without repeats and stops at the first ordered
    // choice of Slots dice that scores. Slots beyond the chosen dice are passed as face 0.
    std::function<bool()> search = [&]() {
        if (static_cast<int>(chosen.size()) == slots) {
            int faces[3] = {0, 0, 0};
            for (std::size_t k = 0; k < chosen.size(); ++k)
                faces[k] = s.CubValue[chosen[k]];
            return game::combinationScores(pattern, faces[0], faces[1], faces[2]);
        }
        for (std::int16_t die : free) {
            if (std::find(chosen.begin(), chosen.end(), die) != chosen.end()) continue;
            chosen.push_back(die);
            if (search()) return true;
            chosen.pop_back();
        }
        return false;
    };
    return search() ? chosen : std::vector<std::int16_t>{};
}

} // namespace window::test
