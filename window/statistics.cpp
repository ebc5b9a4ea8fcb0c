#include "window/form1.h"

#include "game/csv_reader.h"
#include "game/statistics.h"
#include "game/text_format.h"

namespace window {
namespace {

// Bar j of a chart: three bar widths per column, standing on the template's
// top edge.
void placeBar(Array<toolkit::Shape>& bars, std::int16_t j, std::int64_t games) {
    toolkit::Shape& bar = bars.Load(j);
    const float height = static_cast<float>(game::barHeight(games));
    bar.Left(bars(0).Left() + static_cast<float>(j) * 3 * bar.Width());
    bar.Height(height);
    bar.Top(bars(0).Top() - height);
    bar.Visible(true);
}

} // namespace

void Form1::ShowStat() {
    // A record file that exists but cannot be read shows no games, as a
    // missing one does: the statistics are no reason to stop the game.
    game::Outcome<game::CsvRows> rows = game::ReadCsv(m_folder, game::kRecordFile);
    const game::Statistics counted = rows ? game::countGames(rows.value()) : game::Statistics{};
    LB_Stat.Caption(LB_Stat.Caption() + game::statisticsText(counted));

    for (std::int16_t j = 1; j <= game::kChartColumns; ++j) {
        placeBar(ShWin, j, counted.wonAt[j]);
        placeBar(ShLose, j, counted.lostAt[j]);
        toolkit::Label& axis = LBAsix.Load(j);
        axis.Left(LBAsix(0).Left() + static_cast<float>(j) * 3 * ShWin(0).Width());
        axis.Top(LBAsix(0).Top());
        axis.Caption(game::plainNumberText(j));
        axis.Visible(true);
    }
}

} // namespace window
