/*
 * Turns the short codes of a card record into Sign values and pattern descriptions for the card
 * face. effectSign dispatches on the first character of an effect code and, for some families, on
 * the second. stepSign looks up one cycle step's code through game::cycleStepCode and falls back
 * to a rest sign. finalSign reads two-character destruction codes. describePattern asks
 * game::choosePatternForm for the pattern's form and builds per-slot marks and a phrase, then uses
 * game::slotsRead to decide whether the pattern can score on a card with the given slots.
 */
#include "tools/artwork/card_text.h"

#include "game/cycle.h"
#include "game/dice_pattern.h"
#include "game/utf8.h"

namespace artwork {
namespace {

// U+2212, the typographic minus, is put before damage and penalty marks and texts.
const std::string kMinus = "\u2212";

std::string quoted(std::string_view code) {
    return "«" + std::string(code) + "»";
}

Sign unknownCode(std::string_view code) {
    return {SignKind::Unknown, "?", "Неизвестный код " + quoted(code)};
}

Sign nothing() {
    return {SignKind::Nothing, "\u2014", "Нет действия"};
}

// Only the second character of a D code arrives here. A single digit 1 to 5 gives that fixed
// amount, each listed letter gives a derived amount, and any other variant yields the Nothing sign
// rather than Unknown.
Sign damageSign(std::string_view variant) {
    if (variant.size() == 1 && variant[0] >= '1' && variant[0] <= '5')
        return {SignKind::Damage, kMinus + std::string(variant), "Урон " + std::string(variant)};
    if (variant == "U") return {SignKind::Damage, "3/6", "Урон 3, при Разуме > 5 \u2014 6"};
    if (variant == "P") return {SignKind::Damage, kMinus + "С", "Урон = Сила ядра"};
    if (variant == "S") return {SignKind::Damage, kMinus + "Р", "Урон = Разум ядра"};
    if (variant == "A") return {SignKind::Damage, kMinus + "Р+С", "Урон = Разум + Сила"};
    if (variant == "M") return {SignKind::Damage, kMinus + "М", "Урон = число модулей"};
    if (variant == "L") return {SignKind::Damage, kMinus + "\u2190", "Урон = жизнь соседа слева"};
    return nothing();
}

bool isFace(int value) {
    return value >= 1 && value <= 6;
}

std::string digit(int value) {
    return std::to_string(value);
}

// The faces 1..6 that satisfy `test`, in words ("4, 5 или 6").
template <class Test> std::string facesWhere(Test test) {
    std::vector<int> faces;
    for (int f = 1; f <= 6; ++f)
        if (test(f)) faces.push_back(f);
    // All six faces collapse to one word, which describePattern then checks for to swap the slot
    // mark for a range.
    if (faces.size() == 6) return "Любой";
    std::string out;
    // Faces are joined with commas and a final conjunction: {4, 5, 6} gives "4, 5 или 6", {2, 5}
    // gives "2 или 5", and one face gives its digit alone. No faces gives the empty string, which
    // describePattern treats as unscorable.
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (i > 0) out += i + 1 == faces.size() ? " или " : ", ";
        out += digit(faces[i]);
    }
    return out;
}

} // namespace

Sign effectSign(std::string_view code) {
    // Only the first two characters are examined, so A, S, P and C codes act the same whatever
    // follows their letter.
    if (code.empty()) return {SignKind::Unknown, "?", "Пустой эффект"};
    const std::string_view family = game::characterAt(code, 0);
    const std::string_view variant = game::characterAt(code, 1);
    if (family == "A") return {SignKind::MindPower, "Р+1 С+1", "Разум и Сила ядра +1"};
    if (family == "S") return {SignKind::Mind, "Р+1", "Разум ядра +1"};
    if (family == "P") return {SignKind::Power, "С+1", "Сила ядра +1"};
    if (family == "D") return damageSign(variant);
    // Variant 6 adds the lasting dice loss to the block; every other variant gives the plain
    // block.
    if (family == "L") {
        if (variant == "6")
            return {SignKind::Block, "1+", "Блок 1 кубика; Разум > 6: \u22121 кубик навсегда"};
        return {SignKind::Block, "1", "Блок 1 кубика"};
    }
    if (family == "H") return {SignKind::Shield, "1", "Щит \u2014 только 1 кубик"};
    // Only variants 3 and M repair; any other R code falls to Nothing, not Unknown.
    if (family == "R") {
        if (variant == "3") return {SignKind::Repair, "+2", "Ремонт себя +2"};
        if (variant == "M") return {SignKind::Repair, "\u2194+2", "Ремонт соседа +2"};
        return nothing();
    }
    if (family == "C") return {SignKind::Cycle, "\u21BB", "Сосед делает шаг цикла"};
    return unknownCode(code);
}

Sign stepSign(const game::CardRec& card, int pos) {
    // A null code from game::cycleStepCode means the position has no effect, and it is shown as a
    // rest step.
    if (const std::string* code = game::cycleStepCode(card, static_cast<std::int16_t>(pos)))
        return effectSign(*code);
    return {SignKind::Rest, "\u2014", "Пауза"};
}

Sign finalSign(std::string_view code) {
    // Any length other than two characters gives Nothing, even with an unknown first letter. A
    // two-character code with an unknown first letter gives Unknown.
    if (game::characterCount(code) != 2) return nothing();
    const std::string_view a = game::characterAt(code, 0);
    const std::string_view b = game::characterAt(code, 1);
    if (a == "A") {
        if (b == "1") return {SignKind::Modules, kMinus + "1", kMinus + "1 урона всем модулям"};
        if (b == "2")
            return {SignKind::MindPower, "Р" + kMinus + "2 С" + kMinus + "2",
                    "Разум и Сила ядра " + kMinus + "2"};
        if (b == "L") return {SignKind::Modules, kMinus + "2", kMinus + "2 урона соседу слева"};
        return nothing();
    }
    if (a == "P") {
        if (b == "2") return {SignKind::Power, "С+2", "Сила ядра +2"};
        if (b == "-") return {SignKind::Power, "С" + kMinus + "1", "Сила ядра " + kMinus + "1"};
        return nothing();
    }
    return unknownCode(code);
}

PatternText describePattern(std::string_view pattern, int slots) {
    const game::PatternForm form = game::choosePatternForm(pattern);
    const int a = form.first;
    const int b = form.third;
    PatternText out;
    switch (form.kind) {
    case game::PatternKind::None:
        break;
    case game::PatternKind::OneOf:
        out.slotMarks = {digit(a) + "/" + digit(b)};
        out.text = facesWhere([&](int f) { return f == a || f == b; });
        break;
    // Pair and Triple print their values as marks even outside 1..6, but their phrase stays empty
    // then, which later forces canScore to false.
    case game::PatternKind::Pair:
        out.slotMarks = {digit(a), digit(b)};
        out.text = isFace(a) && isFace(b) ? digit(a) + " и " + digit(b) : "";
        if (a != b && !out.text.empty()) out.text += " в любом порядке";
        break;
    case game::PatternKind::Double:
        out.slotMarks = {"x", "x"};
        out.text = "Два одинаковых";
        break;
    // With b = 3 the phrase is "4, 5 или 6" and the one slot shows ">3". Above 6 or Below 1 admits
    // no face, so the text is left empty.
    case game::PatternKind::Above:
        out.slotMarks = {">" + digit(b)};
        out.text = facesWhere([&](int f) { return f > b; });
        break;
    case game::PatternKind::Below:
        out.slotMarks = {"<" + digit(b)};
        out.text = facesWhere([&](int f) { return f < b; });
        break;
    case game::PatternKind::Triple:
        out.slotMarks = {digit(a), digit(a), digit(a)};
        out.text = isFace(a) ? digit(a) + ", " + digit(a) + " и " + digit(a) : "";
        break;
    case game::PatternKind::Sum:
        out.slotMarks = {"a", "b", "a+b"};
        out.text = "1-й\u00A0+\u00A02-й =\u00A03-й";
        break;
    }
    // An Above or Below that every face meets, such as Above 0, shows a range mark instead of
    // ">0".
    if (out.text == "Любой") out.slotMarks = {"1\u20136"};
    // Scoring needs a form that reads at least one slot, no more slots than the card has, and a
    // non-empty phrase. Otherwise the marks are dropped and the fixed unscorable phrase replaces
    // the text.
    const int read = game::slotsRead(form.kind);
    out.canScore = read > 0 && read <= slots && !out.text.empty();
    if (!out.canScore) {
        out.slotMarks.clear();
        out.text = "Не поражается";
    }
    return out;
}

} // namespace artwork
