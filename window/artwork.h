#pragma once
// The files of the window's own pictures, relative to the program folder.
// The build's artwork generator writes them beside the executable.

namespace window::artwork {

inline constexpr const char* kBackground = "art/background.png";   // 2160 x 1080
inline constexpr const char* kDieTemplate = "art/die_template.png"; // 32 x 32
inline constexpr const char* kLifeDice = "art/life_dice.png";       // 240 x 40, faces 1..6
inline constexpr const char* kPlayerDice = "art/player_dice.png";   // 240 x 40, faces 1..6
inline constexpr const char* kReroll = "art/reroll.png";            // 40 x 40
inline constexpr const char* kPlus = "art/plus.png";                // 40 x 40
inline constexpr const char* kMinus = "art/minus.png";              // 40 x 40
inline constexpr const char* kShield = "art/shield.png";            // 146 x 182
inline constexpr const char* kLogAnchor = "art/log_anchor.png";     // 125 x 182
inline constexpr const char* kBoardPiece = "art/board_piece.png";   // 250 x 103
inline constexpr const char* kFinal = "art/final.png";              // 450 x 291

// The pictures the image controls load at start-up.
inline constexpr const char* kDeck = "card/card0.png";
inline constexpr const char* kBackdrop = "card/black.png";
// card/card<k>.png, k = 1..16, without blank or leading zero.

} // namespace window::artwork
