/*
 * Reads a card's pattern text into a kind and two digit values, then tests the combinations laid
 * at a row position against it. choosePatternForm picks the kind, and slotsRead says how many
 * slots that kind needs. combinationScores tests one combination's faces, and countHits applies it
 * to each combination of a position.
 */
#include "game/dice_pattern.h"

#include "game/utf8.h"

namespace game {
namespace {

// A pattern character's value: its digit, or 0 for anything else.
int characterValue(std::string_view pattern, int index) {
    std::string_view c = characterAt(pattern, index);
    // A multi-byte character is longer than 1, so it counts 0, like a letter.
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : 0;
}

PatternKind shortForm(std::string_view sign) {
    if (sign == "/") return PatternKind::OneOf;
    if (sign == "+") return PatternKind::Pair;
    if (sign == "=") return PatternKind::Double;
    if (sign == ">") return PatternKind::Above;
    if (sign == "<") return PatternKind::Below;
    return PatternKind::None;
}

PatternKind longForm(std::string_view sign) {
    if (sign == "+") return PatternKind::Triple;
    if (sign == "=") return PatternKind::Sum;
    return PatternKind::None;
}

} // namespace

PatternForm choosePatternForm(std::string_view pattern) {
    PatternForm form;
    // Three characters use the middle sign, and any other length uses the fourth: "2/5" is OneOf
    // with first 2 and third 5, and "3..+" is Triple with first 3.
    form.kind =
        characterCount(pattern) == 3 ? shortForm(characterAt(pattern, 1)) : longForm(characterAt(pattern, 3));
    form.first = characterValue(pattern, 0);
    form.third = characterValue(pattern, 2);
    return form;
}

int slotsRead(PatternKind kind) {
    switch (kind) {
    case PatternKind::None:
        return 0;
    case PatternKind::OneOf:
    case PatternKind::Above:
    case PatternKind::Below:
        return 1;
    case PatternKind::Pair:
    case PatternKind::Double:
        return 2;
    case PatternKind::Triple:
    case PatternKind::Sum:
        return 3;
    }
    return 0;
}

bool combinationScores(const PatternForm& form, int d1, int d2, int d3) {
    const int faces[] = {d1, d2, d3};
    // Each slot the form reads must be filled, so a Double with only slot 1 filled fails here.
    for (int slot = 0; slot < slotsRead(form.kind); ++slot)
        if (faces[slot] == 0) return false;

    switch (form.kind) {
    case PatternKind::None:
        return false;
    case PatternKind::OneOf:
        return d1 == form.first || d1 == form.third;
    case PatternKind::Pair:
        return (d1 == form.first && d2 == form.third) || (d1 == form.third && d2 == form.first);
    case PatternKind::Double:
        return d1 == d2;
    case PatternKind::Above:
        return d1 > form.third;
    case PatternKind::Below:
        return d1 < form.third;
    case PatternKind::Triple:
        return d1 == form.first && d2 == form.first && d3 == form.first;
    case PatternKind::Sum:
        // Faces 2, 3 and 5 score.
        return d1 + d2 == d3;
    }
    return false;
}

std::int16_t countHits(const GameState& state, std::int16_t position) {
    std::int16_t card = state.ActiveCard[position];
    if (card == 0) return 0;
    const PatternForm form = choosePatternForm(state.Cards[card].Pattern);
    const int read = slotsRead(form.kind);
    if (read == 0) return 0;

    std::int16_t hits = 0;
    // All kCombinations combinations are checked. Empty ones fail the slot test, so hits top out
    // at 10.
    for (const auto& combination : state.CardCub[position]) {
        int faces[kSlotsMax] = {};
        for (int slot = 1; slot <= read; ++slot) {
            std::int16_t die = combination[slot];
            // Die 0 in a slot becomes face 0, which combinationScores treats as free.
            faces[slot - 1] = die == 0 ? 0 : state.CubValue[die];
        }
        if (combinationScores(form, faces[0], faces[1], faces[2])) ++hits;
    }
    return hits;
}

} // namespace game
