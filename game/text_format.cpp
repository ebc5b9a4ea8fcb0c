/*
 * Reads numbers from field text by taking the longest numeric prefix after white space and parsing
 * it with strtod in the C locale, rounds halves to even, and writes numbers by rearranging
 * 15-significant-digit scientific text into plain decimal form.
 */
#include "game/text_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace game {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

// The longest prefix of `text` that spells a decimal number, sign included.
std::string_view numberPrefix(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t intEnd = skipDigits(text, i);
    std::size_t end = intEnd;
    bool hasDigits = intEnd > i;
    if (end < text.size() && text[end] == '.') {
        std::size_t fracEnd = skipDigits(text, end + 1);
        hasDigits = hasDigits || fracEnd > end + 1;
        end = fracEnd;
    }
    // A lone sign or point is no number, so "-." gives the empty prefix and the field reads as 0.
    if (!hasDigits) return {};
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t expStart = end + 1;
        if (expStart < text.size() && (text[expStart] == '+' || text[expStart] == '-')) ++expStart;
        std::size_t expEnd = skipDigits(text, expStart);
        // An exponent without digits is left out: "2e" keeps only "2".
        if (expEnd > expStart) end = expEnd;
    }
    return text.substr(0, end);
}

// strtod in the "C" locale, so that the decimal point is always a point.
double parseDecimal(const std::string& text) {
    // Built once and kept for the whole process.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(text.c_str(), nullptr, cLocale);
}

} // namespace

double readNumber(std::string_view field) {
    std::size_t start = 0;
    while (start < field.size() && isWhite(field[start]))
        ++start;
    std::string_view number = numberPrefix(field.substr(start));
    if (number.empty()) return 0;
    return parseDecimal(std::string(number));
}

double roundHalfEven(double value) {
    double below = std::floor(value);
    double rest = value - below;
    if (rest > 0.5) return below + 1;
    if (rest < 0.5) return below;
    // An exact half: 2.5 has 2 below it, which is even, giving 2; 3.5 gives 4.
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

std::optional<std::int16_t> readInt16(std::string_view field) {
    double value = roundHalfEven(readNumber(field));
    // A field such as "1e999" parses as infinity and is refused here along with any other
    // out-of-range value.
    if (!(value >= INT16_MIN && value <= INT16_MAX)) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::string plainNumberText(double value) {
    // The game's numbers are always finite; -0 is written as 0.
    if (value == 0 || !std::isfinite(value)) return "0";
    std::string sign = value < 0 ? "-" : "";
    // 15 significant digits in scientific form: "d.dddddddddddddde+XX".
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string digits;
    digits += buffer[0];
    // The buffer holds d.dddddddddddddde±XX, so the 14 fraction digits start at offset 2 and the
    // exponent's sign at 17, after the 'e' at 16.
    digits.append(buffer + 2, 14);
    int exponent = std::atoi(buffer + 17);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text;
    if (exponent < 0) {
        // With 1.75e-3 the digits 175 get two leading zeros: 0.00175.
        text = "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        auto intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            // Whole numbers are padded with zeros, so digits 12 at exponent 3 give 1200; otherwise
            // the point goes after exponent + 1 digits, so 175 at exponent 1 gives 17.5.
            text = digits + std::string(intDigits - digits.size(), '0');
        } else {
            text = digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    }
    return sign + text;
}

std::string numberText(double value) {
    std::string text = plainNumberText(value);
    return text[0] == '-' ? text : " " + text;
}

} // namespace game
