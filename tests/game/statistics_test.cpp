/*
 * Tests the win and loss statistics counted from the record file. Each case writes output.csv into
 * a temporary folder, reads it back with ReadCsv, counts it with countGames and compares the
 * summary text and both charts, the charts reduced by bars() to nonzero heights per column.
 * Further tests cover a missing file, the bar height and recordLine.
 */
#include "game/statistics.h"

#include "game/csv_reader.h"

#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace game;
using game::test::TempFolder;

// The bars of one chart: column to height in pixels, columns of height 0 left out.
using Bars = std::map<int, int>;

struct StatisticsCase {
    const char* name;
    std::string contents; // of output.csv
    std::string text;     // appended under the title
    Bars won;
    Bars lost;
};

void PrintTo(const StatisticsCase& c, std::ostream* os) {
    *os << c.name;
}

std::string repeated(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += line;
    return out;
}

// The text statisticsText gives once games are counted: two CRLFs, then games, wins and losses on
// CRLF-separated lines, the two shares in percent.
std::string summary(const std::string& games, const std::string& won, const std::string& lost) {
    return "\r\n\r\nИгр: " + games + "\r\nПобед: " + won + "%\r\nПоражений: " + lost + "%";
}

// Heights of 0 are left out, so an empty chart equals Bars{} and a case lists only the columns
// with a bar.
Bars bars(const OneBased<std::int64_t, kChartColumns>& games) {
    Bars out;
    for (int column = 1; column <= kChartColumns; ++column)
        if (int height = barHeight(games[column]); height != 0) out[column] = height;
    return out;
}

class StatisticsFromRecords : public testing::TestWithParam<StatisticsCase> {};

TEST_P(StatisticsFromRecords, GiveTheSummaryAndTheBars) {
    TempFolder folder;
    folder.write(kRecordFile, GetParam().contents);
    auto rows = ReadCsv(folder.path(), kRecordFile);
    ASSERT_TRUE(rows.ok()) << rows.error();
    Statistics s = countGames(rows.value());
    EXPECT_EQ(statisticsText(s), GetParam().text);
    EXPECT_EQ(bars(s.wonAt), GetParam().won);
    EXPECT_EQ(bars(s.lostAt), GetParam().lost);
}

// What the cases show: a record at turn 1 is not counted; a game at turn 25 shows in column 20; a
// line without two fields or without a numeric turn is skipped, while a flag other than 1, text
// included, is a loss; fields past the second are ignored; a last line without CRLF counts. The
// win share is cut down and the loss share is the rest: 1 of 3 gives 33 and 67, 2 of 3 gives 66
// and 34.
INSTANTIATE_TEST_SUITE_P(
    Files, StatisticsFromRecords,
    testing::Values(
        StatisticsCase{"Empty", "", "", {}, {}},
        StatisticsCase{
            "ThreeRecords", " 1; 9\r\n 0; 4\r\n 0; 1\r\n", summary("2", "50", "50"), {{9, 5}}, {{4, 5}}},
        StatisticsCase{"LongGameInLastColumn", " 0; 25\r\n", summary("1", "0", "100"), {}, {{20, 5}}},
        StatisticsCase{
            "ThirtyWinsAtMostBar", repeated(" 1; 5\r\n", 30), summary("30", "100", "0"), {{5, 135}}, {}},
        StatisticsCase{
            "OneOfThree", " 1; 2\r\n 0; 2\r\n 0; 2\r\n", summary("3", "33", "67"), {{2, 5}}, {{2, 10}}},
        StatisticsCase{
            "TwoOfThree", " 1; 3\r\n 1; 3\r\n 0; 3\r\n", summary("3", "66", "34"), {{3, 10}}, {{3, 5}}},
        StatisticsCase{"OneFieldSkipped", " 1\r\n 1; 4\r\n", summary("1", "100", "0"), {{4, 5}}, {}},
        StatisticsCase{
            "NoNumbersSkipped", "x;y\r\n 1;y\r\n 0; 6\r\n", summary("1", "0", "100"), {}, {{6, 5}}},
        StatisticsCase{"BlankLinesSkipped", "\r\n 1; 3\r\n\r\n\r\n", summary("1", "100", "0"), {{3, 5}}, {}},
        StatisticsCase{"FlagNotANumberIsALoss", "x; 3\r\n", summary("1", "0", "100"), {}, {{3, 5}}},
        StatisticsCase{"FlagOtherThanOneIsALossAndNoWin",
                       " 2; 3\r\n -1; 4\r\n 1; 5\r\n",
                       summary("3", "33", "67"),
                       {{5, 5}},
                       {{3, 5}, {4, 5}}},
        StatisticsCase{
            "FieldsAfterTheSecondIgnored", " 1; 3; 9; x\r\n", summary("1", "100", "0"), {{3, 5}}, {}},
        StatisticsCase{"TornLastLineCounted", " 0; 4\r\n 1; 7", summary("2", "50", "50"), {{7, 5}}, {{4, 5}}},
        StatisticsCase{
            "TornLastLineWithoutTurnsSkipped", " 0; 4\r\n 1;", summary("1", "0", "100"), {}, {{4, 5}}},
        StatisticsCase{"ManyMoreThanA16BitCounter",
                       repeated(" 1; 8\r\n 0; 9\r\n", 20000),
                       summary("40000", "50", "50"),
                       {{8, 135}},
                       {{9, 135}}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A missing file reads as no rows rather than an error, and no rows give zero games and an empty
// text.
TEST(Statistics, MissingFileCountsNothing) {
    TempFolder folder;
    auto rows = ReadCsv(folder.path(), kRecordFile);
    ASSERT_TRUE(rows.ok()) << rows.error();
    Statistics s = countGames(rows.value());
    EXPECT_EQ(s.games, 0);
    EXPECT_EQ(statisticsText(s), "");
    EXPECT_EQ(bars(s.wonAt), Bars{});
    EXPECT_EQ(bars(s.lostAt), Bars{});
}

struct BarCase {
    std::int64_t games;
    int height;
};

// Five pixels per game: 26 games give 130, and 27 reach the cap of 135 that more games never pass.
TEST(Statistics, BarIsFivePixelsPerGameUpToItsMost) {
    for (BarCase c : {BarCase{0, 0}, {1, 5}, {26, 130}, {27, 135}, {28, 135}, {40000, 135}})
        EXPECT_EQ(barHeight(c.games), c.height) << c.games << " games";
}

struct RecordCase {
    std::int16_t won;
    std::int16_t turn;
    const char* line;
};

// Each field starts with a blank, as in the records the cases above read: won 0 at turn 12 gives "
// 0; 12".
TEST(Statistics, RecordLineHasTheLeadingBlanks) {
    for (RecordCase c : {RecordCase{0, 1, " 0; 1"}, {1, 7, " 1; 7"}, {0, 12, " 0; 12"}}) {
        GameState state;
        state.Won = c.won;
        state.MoveCount = c.turn;
        EXPECT_EQ(recordLine(state), c.line);
    }
}

} // namespace
