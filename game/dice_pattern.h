#pragma once
// The dice patterns of the card table: which form a pattern text takes, and
// which combinations of laid dice score against it.

#include "game/game_state.h"

#include <cstdint>
#include <string_view>

namespace game {

enum class PatternKind {
    None,   // never scores
    OneOf,  // "a/b": slot 1 shows a or b
    Pair,   // "a+b": slots 1 and 2 show a and b, in either order
    Double, // "x=x": slots 1 and 2 show equal faces
    Above,  // "x>b": slot 1 shows more than b
    Below,  // "x<b": slot 1 shows less than b
    Triple, // "a..+": slots 1 to 3 all show a
    Sum,    // "...=": slot 3 shows the sum of slots 1 and 2
};

struct PatternForm {
    PatternKind kind = PatternKind::None;
    int first = 0; // the value of the 1st character
    int third = 0; // the value of the 3rd character
};

// The form of a pattern: by its length in characters first, then by one
// character. A character's value is its digit, or 0 for any other character.
PatternForm choosePatternForm(std::string_view pattern);

// How many of the slots 1..3 the form reads.
int slotsRead(PatternKind kind);

// Whether a combination scores, given the faces in its slots 1 to 3 (0 for
// a free slot). A free slot that the form reads never scores.
bool combinationScores(const PatternForm& form, int d1, int d2, int d3);

// The hits of the module at a row position: its scoring combinations, 0..10.
// Changes nothing.
std::int16_t countHits(const GameState& state, std::int16_t position);

} // namespace game
