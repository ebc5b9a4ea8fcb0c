/*
 * Turns the rows of card.csv into the card table, refusing it with a message that names the file,
 * the line and the fault. loadCardTable reads the rows with ReadCsv, lets fillCards parse each
 * non-empty line into its card, and then lets checkDealableCards confirm every card from 1 to
 * kCardTotal. Filling must come first: a line that is empty or missing leaves an empty card, and
 * only the check refuses that.
 */
#include "game/card_table.h"

#include "game/text_format.h"
#include "game/utf8.h"

#include <string_view>

namespace game {
namespace {

constexpr int kCardFields = 8;
constexpr int kLastCardLine = kCardTotal + 1;
// A quoted field shows at most this many characters, followed by an ellipsis when it was cut.
constexpr int kQuotedFieldMax = 20;

Failure lineFailure(int line, const std::string& what) {
    return Failure{std::string(kCardFile) + ", строка " + std::to_string(line) + ": " + what + "."};
}

// A field as a message shows it: in quotes, cut short when it is long.
std::string quoted(std::string_view field) {
    std::string text(firstCharacters(field, kQuotedFieldMax));
    // The lengths are compared in bytes, so any cut leaves text shorter than the field and adds
    // the ellipsis.
    if (text.size() < field.size()) text += "…";
    return "«" + text + "»";
}

Failure outOfRange(int line, const std::string& what, std::string_view field) {
    return lineFailure(line,
                       what + " " + quoted(field) + " не помещается в 16-битное целое (от -32768 до 32767)");
}

std::string_view trimBlanks(std::string_view text) {
    // Only spaces are trimmed. A field that is empty or all spaces gives an empty view.
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

Outcome<CardTable> fillCards(const CsvRows& rows) {
    CardTable cards;
    // Line is 1-based, so rows[line - 1] is that line. Starting at 2 skips the header.
    for (int line = 2; line <= static_cast<int>(rows.size()); ++line) {
        const CsvRow fields = rows[static_cast<std::size_t>(line - 1)];
        if (fields.empty()) continue;
        // Lines past kLastCardLine are refused only when they hold fields. Trailing empty lines
        // pass because of the check above.
        if (line > kLastCardLine) return lineFailure(line, "после строки 17 могут идти только пустые строки");
        if (static_cast<int>(fields.size()) < kCardFields)
            return lineFailure(line, "число полей " + std::to_string(fields.size()) +
                                         ", а у карты их должно быть не меньше восьми (поля разделяет «;»)");

        std::optional<std::int16_t> slots = readInt16(fields[1]);
        if (!slots) return outOfRange(line, "число слотов", fields[1]);
        std::optional<std::int16_t> maxLife = readInt16(fields[2]);
        if (!maxLife) return outOfRange(line, "запас жизни", fields[2]);

        CardRec& card = cards[line - 1];
        card.Name = fields[0];
        card.Slots = *slots;
        card.MaxLife = *maxLife;
        card.Pattern = fields[3];
        // Cycle is the only field trimmed; the others are kept exactly as read.
        card.Cycle = trimBlanks(fields[4]);
        card.Effect1 = fields[5];
        card.Effect2 = fields[6];
        card.Final = fields[7];
    }
    return cards;
}

std::optional<Failure> checkDealableCards(const CardTable& cards) {
    for (int k = 1; k <= kCardTotal; ++k) {
        const CardRec& card = cards[k];
        const int line = k + 1;
        const std::string which = "карта " + std::to_string(k);
        if (card == CardRec{})
            return lineFailure(line, "нет карты " + std::to_string(k) +
                                         " (строка пуста или её нет), а в игру может попасть любая карта");
        if (card.Slots < 1 || card.Slots > kSlotsMax)
            return lineFailure(line, which + ": число слотов " + std::to_string(card.Slots) +
                                         ", а должно быть от 1 до 3");
        if (card.MaxLife < 1 || card.MaxLife > 6)
            return lineFailure(line, which + ": запас жизни " + std::to_string(card.MaxLife) +
                                         ", а должен быть от 1 до 6");
    }
    return std::nullopt;
}

Outcome<CardTable> loadCardTable(const std::string& folder) {
    Outcome<CsvRows> rows = ReadCsv(folder, kCardFile);
    if (!rows) return Failure{rows.error()};
    // ReadCsv gives empty rows for a missing file, so this one message covers both a missing file
    // and an empty one.
    if (rows.value().empty())
        return Failure{std::string("Файл ") + kCardFile +
                       " не найден в папке программы или в нём нет ни одной строки."};
    Outcome<CardTable> cards = fillCards(rows.value());
    if (!cards) return cards;
    if (std::optional<Failure> refused = checkDealableCards(cards.value())) return *refused;
    return cards;
}

} // namespace game
