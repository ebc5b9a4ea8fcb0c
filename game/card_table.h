#pragma once
// Filling the card table from the rows of card.csv. Every fatal start-up
// error is a Failure whose message names card.csv, the line and the fault.

#include "game/csv_reader.h"
#include "game/game_state.h"
#include "game/outcome.h"

#include <optional>
#include <string>

namespace game {

inline constexpr const char* kCardFile = "card.csv";

// Card k from line k + 1; the header line is skipped. An empty line, or a
// line past the end of the file, leaves its card empty. Refused: a non-empty
// line after line 17, a card line of fewer than eight fields, a slots or life
// value outside the signed 16-bit range.
Outcome<CardTable> fillCards(const CsvRows& rows);

// Any card can be dealt, so every card must be one the game can play: not
// empty, Slots 1..3 and MaxLife 1..6.
std::optional<Failure> checkDealableCards(const CardTable& cards);

// ReadCsv(folder, "card.csv"), fillCards and checkDealableCards; a missing or
// empty file is refused as well.
Outcome<CardTable> loadCardTable(const std::string& folder);

} // namespace game
