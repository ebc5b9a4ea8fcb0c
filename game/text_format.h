#pragma once
// Numbers read from the data files and numbers written as text, the same way
// everywhere in the game.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The number at the start of a field: leading white space, a sign, digits, a
// decimal point with fraction digits and an exponent, as far as they form a
// number; the rest is ignored. A field that does not begin with a number
// reads as 0 ("2x" is 2, "x" and "" are 0).
double readNumber(std::string_view field);

// Rounds to the nearest whole number, a half going to the even neighbour.
double roundHalfEven(double value);

// readNumber() rounded half to even; nothing when the result does not fit a
// signed 16-bit integer.
std::optional<std::int16_t> readInt16(std::string_view field);

// A number as the game writes it: a leading blank when not negative, a minus
// sign otherwise, a point before any fraction, at most 15 significant digits,
// never an exponent (" 7", "-4", " 17.5").
std::string numberText(double value);

// The same without the leading blank of a non-negative number ("7", "-4").
std::string plainNumberText(double value);

} // namespace game
