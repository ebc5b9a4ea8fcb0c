// The statistics on the window: the text under "Статистика игр" and the
// chart of twenty columns, each a green and a red bar over its turn number.

#include "tests/window/window_fixture.h"

#include <filesystem>
#include <map>
#include <string>

namespace window::test {
namespace {

// The caption always starts with this title; when there are no readable records, the title is the
// whole caption.
constexpr const char* kTitle = "Статистика игр";

// Column to bar height, for the columns whose bar is not empty.
using Bars = std::map<int, int>;

// One record file and what ShowStat must draw from it; any column absent from `won` or `lost` must
// have a bar of height 0.
struct ChartCase {
    const char* name;
    std::string records; // output.csv; "-" for no file
    std::string text;    // LB_Stat after the title
    // Expected heights of the ShWin bars by column; `lost` gives the same for ShLose.
    Bars won;
    Bars lost;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const ChartCase& c, std::ostream* os) {
    *os << c.name;
}

// Thirty identical win records of turn 6, all falling into one column; the case expects a single
// bar of 135 there.
std::string thirtyWins() {
    std::string lines;
    for (int i = 0; i < 30; ++i)
        lines += " 1; 6\r\n";
    return lines;
}

class ShowStatChart : public WindowTest, public testing::WithParamInterface<ChartCase> {};

TEST_P(ShowStatChart, StandsEveryBarOnTheBaseLineOverItsTurnNumber) {
    const ChartCase& c = GetParam();
    // "-" leaves the folder without output.csv, as on a first run.
    if (c.records != "-") folder.write("output.csv", c.records);
    open().ShowStat();

    EXPECT_EQ(form->LB_Stat.Caption(), kTitle + c.text);
    // Asserted so that the loop below never indexes past a shorter control array.
    ASSERT_EQ(form->ShWin.UBound(), 20);
    ASSERT_EQ(form->ShLose.UBound(), 20);
    ASSERT_EQ(form->LBAsix.UBound(), 20);
    for (std::int16_t j = 1; j <= 20; ++j) {
        SCOPED_TRACE("column " + std::to_string(j));
        // A column missing from the map expects an empty bar, so empty columns are still checked
        // for position and foot.
        auto expected = [j](const Bars& bars) { return bars.count(j) ? bars.at(j) : 0; };
        const toolkit::Shape& won = form->ShWin(j);
        const toolkit::Shape& lost = form->ShLose(j);
        const toolkit::Label& axis = form->LBAsix(j);
        // Columns are 54 apart and the lost bar sits 18 to the right of the won bar, which is 18
        // wide; for column 1, won is at 279 and lost at 297.
        EXPECT_EQ(won.Left(), 225 + j * 54);
        EXPECT_EQ(lost.Left(), 243 + j * 54);
        EXPECT_EQ(won.Width(), 18);
        EXPECT_EQ(won.Height(), expected(c.won));
        EXPECT_EQ(lost.Height(), expected(c.lost));
        // The foot stays at 865 whatever the height, so bars grow upward and an empty bar has its
        // top at 865.
        EXPECT_EQ(won.Top() + won.Height(), 865) << "the foot on the base line";
        EXPECT_EQ(lost.Top() + lost.Height(), 865) << "the foot on the base line";
        EXPECT_TRUE(won.Visible());
        EXPECT_TRUE(lost.Visible());
        // Each turn number shares its won bar's left edge and sits 10 below the base line.
        EXPECT_EQ(axis.Left(), 225 + j * 54);
        EXPECT_EQ(axis.Top(), 875);
        EXPECT_EQ(axis.Caption(), std::to_string(j));
        EXPECT_TRUE(axis.Visible());
    }
    // Index 0 holds the axis caption, while bar 0 stays hidden.
    EXPECT_EQ(form->LBAsix(0).Caption(), "Ход");
    EXPECT_TRUE(form->LBAsix(0).Visible());
    EXPECT_FALSE(form->ShWin(0).Visible());
}

// Each case is named by its `name`. ThreeRecords gives only two games and no bar for turn 1, and
// LongGame puts turn 25 in the last column.
INSTANTIATE_TEST_SUITE_P(
    Records, ShowStatChart,
    testing::Values(
        ChartCase{"FirstRunEver", "-", "", {}, {}},
        ChartCase{"ThreeRecords",
                  " 1; 9\r\n 0; 4\r\n 0; 1\r\n",
                  "\r\n\r\nИгр: 2\r\nПобед: 50%\r\nПоражений: 50%",
                  {{9, 5}},
                  {{4, 5}}},
        ChartCase{"LongGame", " 0; 25\r\n", "\r\n\r\nИгр: 1\r\nПобед: 0%\r\nПоражений: 100%", {}, {{20, 5}}},
        ChartCase{"ThirtyWinsInOneColumn",
                  thirtyWins(),
                  "\r\n\r\nИгр: 30\r\nПобед: 100%\r\nПоражений: 0%",
                  {{6, 135}},
                  {}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A directory in place of output.csv cannot be read, so only the title shows; the twenty columns
// are still made, with empty bars.
TEST_F(WindowTest, ShowStatWithAnUnreadableRecordFileShowsNoGames) {
    std::filesystem::create_directory(folder.path() + "/output.csv");
    open().ShowStat();
    EXPECT_EQ(form->LB_Stat.Caption(), kTitle);
    EXPECT_EQ(form->ShWin.UBound(), 20);
    EXPECT_EQ(form->ShWin(20).Height(), 0);
}

} // namespace
} // namespace window::test
