/*
 * Steps a card through its Cycle text. nextCyclePos finds the following position, and
 * cycleStepCode maps that step's character to Effect1 or Effect2. stepCycle runs the code through
 * the caller's action and then stores the position.
 */
#include "game/cycle.h"

#include "game/utf8.h"

namespace game {

std::int16_t nextCyclePos(const CardRec& card) {
    int n = characterCount(card.Cycle);
    int p = card.CyclePos + 1;
    // A 3-character Cycle at CyclePos 2 wraps to 0, and an empty Cycle gives 0 from any
    // non-negative CyclePos.
    if (p > n - 1) p = 0;
    return static_cast<std::int16_t>(p);
}

const std::string* cycleStepCode(const CardRec& card, std::int16_t pos) {
    std::string_view step = characterAt(card.Cycle, pos);
    if (step == "1") return &card.Effect1;
    if (step == "2") return &card.Effect2;
    return nullptr;
}

void stepCycle(GameState& state, std::int16_t card,
               const std::function<void(const std::string& code)>& carryOut) {
    std::int16_t p = nextCyclePos(state.Cards[card]);
    if (const std::string* code = cycleStepCode(state.Cards[card], p)) {
        // The action may run further steps, so it gets a copy of the code.
        const std::string step = *code;
        carryOut(step);
    }
    state.Cards[card].CyclePos = p;
}

} // namespace game
