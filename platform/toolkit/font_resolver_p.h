#pragma once
// Finds the font file for a font name of the window through fontconfig.
// Private to the toolkit.
//
// The window names its fonts the way the Windows font menu does ("Inter
// SemiBold", "MS Sans Serif"); each name maps to a family and a weight, and
// the match is made on the weight, never on a style name: Debian's Inter spells
// its styles "Semi Bold" and "Extra Bold", and fontconfig silently answers a
// style-name miss with the Regular face. The matched family is checked, so a
// missing family falls back to DejaVu Sans instead of to an arbitrary font.

#include <string>
#include <string_view>

namespace toolkit::detail {

struct ResolvedFont {
    std::string file;   // empty when no font at all was found
    std::string family; // the family fontconfig matched
    int weight = 0;     // fontconfig weight of the matched face
};

// Fontconfig weights of the faces the window uses.
constexpr int kWeightRegular = 80;
constexpr int kWeightMedium = 100;
constexpr int kWeightSemiBold = 180;
constexpr int kWeightBold = 200;
constexpr int kWeightExtraBold = 205;
constexpr int kWeightBlack = 210;

// The family and weight a window font name stands for; `bold` takes at least
// the Bold weight and always one heavier than the name's own.
struct FontFace {
    std::string family;
    int weight = kWeightRegular;
};
FontFace fontFaceFor(std::string_view name, bool bold);

// The file of the face for `name` and `bold`; results are cached.
const ResolvedFont& resolveFont(std::string_view name, bool bold);

} // namespace toolkit::detail
