#pragma once
// What a card face says about the codes of its card: the dice it wants, what
// each step of its cycle does and what its destruction does, as a sign (a
// few characters in a coloured tile) and in words.

#include "game/card_rec.h"

#include <string>
#include <string_view>
#include <vector>

namespace artwork {

// The tile colour of a sign follows what the code acts on.
enum class SignKind {
    Rest,      // a rest step
    Damage,    // damage to the player
    Mind,      // the core's Mind
    Power,     // the core's Power
    MindPower, // both
    Block,     // blocks the player's dice
    Shield,    // limits the shield
    Repair,    // repairs a module
    Cycle,     // makes a neighbour take a step
    Modules,   // damage to the core's modules
    Nothing,   // a code that does nothing
    Unknown,   // a code outside the vocabulary
};

struct Sign {
    SignKind kind = SignKind::Nothing;
    std::string mark; // the few characters shown in the tile
    std::string text; // the same in words
};

// An effect code of Effect1 or Effect2.
Sign effectSign(std::string_view code);

// The sign of the step at `pos` (from 0) of the card's cycle.
Sign stepSign(const game::CardRec& card, int pos);

// A destruction code.
Sign finalSign(std::string_view code);

struct PatternText {
    std::vector<std::string> slotMarks; // what each slot the pattern reads wants
    std::string text;                   // the pattern in words
    bool canScore = false;              // some dice on a card with `slots` slots score
};

PatternText describePattern(std::string_view pattern, int slots);

} // namespace artwork
