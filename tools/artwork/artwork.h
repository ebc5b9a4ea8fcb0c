#pragma once
// The artwork generator: every picture the game window loads, drawn from
// the card table and from the window's own design.

#include "game/outcome.h"

#include <optional>
#include <string>

namespace artwork {

// Reads `cardFolder`/card.csv with the game's own card-table code and writes
// into `outFolder` the card pictures card/card0.png (the card back) to
// card/card16.png (card k from line k + 1), card/black.png, and the window's
// pictures under art/. A card table the game would refuse to read, or a file
// that cannot be written, is a failure naming it.
std::optional<game::Failure> makeArtwork(const std::string& cardFolder, const std::string& outFolder);

} // namespace artwork
