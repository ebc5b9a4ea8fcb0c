/*
 * Writes a run's record line and turns the rows of the record file into counts, a share won in
 * whole percent and chart bars per turn count.
 */
#include "game/statistics.h"

#include "game/text_format.h"

#include <cmath>

namespace game {

std::string recordLine(const GameState& state) {
    return numberText(state.Won) + ";" + numberText(state.MoveCount);
}

Statistics countGames(const CsvRows& rows) {
    Statistics s;
    for (const auto& row : rows) {
        if (row.size() < 2) continue;
        const double flag = roundHalfEven(readNumber(row[0]));
        const double turns = roundHalfEven(readNumber(row[1]));
        // A game that ended in its first turn was never really played.
        if (turns <= 1) continue;
        // Games longer than kChartColumns turns all land in the last column: 27 turns counts at
        // column 20.
        const int column = turns > kChartColumns ? kChartColumns : static_cast<int>(turns);
        ++s.games;
        if (flag == 1) {
            ++s.wins;
            ++s.wonAt[column];
        } else {
            ++s.lostAt[column];
        }
    }
    return s;
}

std::string statisticsText(const Statistics& s) {
    if (s.games <= 0) return {};
    // The won share is floored and the lost share is its complement, so 2 wins of 3 games show 66%
    // and 34%.
    const double wonShare = std::floor(static_cast<double>(s.wins) / static_cast<double>(s.games) * 100);
    return "\r\n\r\nИгр:" + numberText(static_cast<double>(s.games)) + "\r\nПобед:" + numberText(wonShare) +
           "%\r\nПоражений:" + numberText(100 - wonShare) + "%";
}

int barHeight(std::int64_t games) {
    if (games <= 0) return 0;
    // At 27 or more games (135 / 5) the bar stops at 135 pixels.
    if (games >= kBarMostPixels / kBarPixelsPerGame) return kBarMostPixels;
    return static_cast<int>(games) * kBarPixelsPerGame;
}

} // namespace game
