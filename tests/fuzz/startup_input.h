#pragma once
// The input of the start-up harness: one byte that picks the picture's file
// in the program folder, two bytes (little-endian) giving the length of the
// card table, the card table, and the picture. Shared by the harness and the
// seed writer.

#include "window/artwork.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzzinput {

// Every picture the window and its start-up load, by their files.
inline constexpr std::array<std::string_view, 29> kPictureFiles{
    window::artwork::kDeck,
    window::artwork::kBackdrop,
    "card/card1.png",
    "card/card2.png",
    "card/card3.png",
    "card/card4.png",
    "card/card5.png",
    "card/card6.png",
    "card/card7.png",
    "card/card8.png",
    "card/card9.png",
    "card/card10.png",
    "card/card11.png",
    "card/card12.png",
    "card/card13.png",
    "card/card14.png",
    "card/card15.png",
    "card/card16.png",
    window::artwork::kBackground,
    window::artwork::kDieTemplate,
    window::artwork::kLifeDice,
    window::artwork::kPlayerDice,
    window::artwork::kReroll,
    window::artwork::kPlus,
    window::artwork::kMinus,
    window::artwork::kShield,
    window::artwork::kLogAnchor,
    window::artwork::kBoardPiece,
    window::artwork::kFinal,
};

struct StartupInput {
    std::string_view cards;
    std::string pictureFile; // empty: no picture
    std::string_view picture;
};

inline StartupInput splitStartupInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    if (size < 3) return {std::string_view(bytes, size), {}, {}};
    const std::size_t length = std::min<std::size_t>(data[1] | (data[2] << 8), size - 3);
    return {std::string_view(bytes + 3, length), std::string(kPictureFiles[data[0] % kPictureFiles.size()]),
            std::string_view(bytes + 3 + length, size - 3 - length)};
}

// An input that splitStartupInput takes apart into these.
inline std::string joinStartupInput(std::size_t pictureFile, std::string_view cards,
                                    std::string_view picture) {
    std::string out;
    out += static_cast<char>(pictureFile);
    out += static_cast<char>(cards.size() & 0xFF);
    out += static_cast<char>((cards.size() >> 8) & 0xFF);
    out += cards;
    out += picture;
    return out;
}

} // namespace fuzzinput
