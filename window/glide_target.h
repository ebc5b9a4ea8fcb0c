#pragma once
// The glide target of a die or a life die: the position the redraw wants it
// at, kept as the text of its tag ("x,y", each number written as the game
// writes numbers) until the glide tick finds it arrived.

#include "game/text_format.h"

#include <optional>
#include <string>
#include <string_view>

namespace window {

struct GlideTarget {
    double x = 0;
    double y = 0;
};

inline std::string glideTargetText(double x, double y) {
    return game::numberText(x) + "," + game::numberText(y);
}

// Nothing for an empty tag: the control is at rest.
inline std::optional<GlideTarget> readGlideTarget(std::string_view tag) {
    if (tag.empty()) return std::nullopt;
    const std::size_t comma = tag.find(',');
    const std::string_view xText = tag.substr(0, comma);
    const std::string_view yText =
        comma == std::string_view::npos ? std::string_view{} : tag.substr(comma + 1);
    return GlideTarget{game::readNumber(xText), game::readNumber(yText)};
}

} // namespace window
