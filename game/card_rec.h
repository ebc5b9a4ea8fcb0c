#pragma once
// One card of the card table; once dealt into the core's row it is a module.

#include <cstdint>
#include <string>

namespace game {

struct CardRec {
    // The first eight fields come from one line of card.csv, in this order.
    std::string Name;
    std::int16_t Slots = 0;   // dice per combination, 1..3 on a dealable card
    std::int16_t MaxLife = 0; // life when dealt and ceiling of repairs, 1..6 on a dealable card
    std::string Pattern;      // the dice combination that scores a hit
    std::string Cycle;        // one character per step: "1" Effect1, "2" Effect2, others rest
    std::string Effect1;
    std::string Effect2;
    std::string Final; // destruction code

    std::int16_t Life = 0;     // current life; below 1 the module is destroyed
    std::int16_t CyclePos = 0; // 0-based position in Cycle of the last step done

    bool operator==(const CardRec&) const = default;
};

} // namespace game
