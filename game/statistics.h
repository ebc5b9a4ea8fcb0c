#pragma once
// The game record in output.csv and the statistics built from those records:
// games counted, the share won and lost, and the won and lost games by the
// turn in which they ended.

#include "game/csv_reader.h"
#include "game/game_state.h"
#include "game/one_based.h"

#include <cstdint>
#include <string>

namespace game {

inline constexpr const char* kRecordFile = "output.csv";

// The chart: one column per turn count; the last also holds longer games.
constexpr int kChartColumns = 20;
constexpr int kBarPixelsPerGame = 5;
constexpr int kBarMostPixels = 135;

// A run's record: the win flag and the turn counter, each with the leading
// blank of a non-negative number (" 1; 7").
std::string recordLine(const GameState& state);

// The counts are wider than the window needs: a file may hold more records
// than a 16-bit counter can count, and must still show the right number.
struct Statistics {
    std::int64_t games = 0;
    std::int64_t wins = 0;
    OneBased<std::int64_t, kChartColumns> wonAt{};  // by turn count
    OneBased<std::int64_t, kChartColumns> lostAt{}; // by turn count
};

// Counts the rows of output.csv in file order. A row with fewer than two
// fields, or whose turn count (field 1, rounded) is 1 or less, counts
// nowhere; fields that are no numbers read as 0. A row whose flag (field 0,
// rounded) is 1 is a won game, any other a lost one.
Statistics countGames(const CsvRows& rows);

// The lines appended under the statistics title: an empty line, then
// "Игр:", "Побед:" and "Поражений:" with their numbers, CR LF between them;
// nothing when no game was counted.
std::string statisticsText(const Statistics& statistics);

// The height in pixels of a bar of `games` games.
int barHeight(std::int64_t games);

} // namespace game
