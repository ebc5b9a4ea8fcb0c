// Loads arbitrary bytes as the game's card table: the file is read as the game
// reads it at start-up (ReadCsv, filling the table, the dealable check).

#include "game/card_table.h"
#include "testing/temp_folder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const game::test::TempFolder folder;
    folder.write(game::kCardFile, std::string_view(reinterpret_cast<const char*>(data), size));
    game::Outcome<game::CardTable> cards = game::loadCardTable(folder.path());
    // A refusal must name the file; anything else is a fault in the messages.
    if (!cards && cards.error().find(game::kCardFile) == std::string::npos) __builtin_trap();
    return 0;
}
