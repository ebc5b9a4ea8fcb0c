// Reads arbitrary bytes as the game record output.csv and shows its
// statistics on a headless game window, as the start-up does (ShowStat): the
// text under the title and the chart must be what any record file can give.
// Then a game's record is appended as the way out appends it, and the file
// read again must count that game too, whatever it held before.

#include "game/csv_reader.h"
#include "game/csv_writer.h"
#include "game/statistics.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/toolkit/app.h"
#include "testing/temp_folder.h"
#include "window/form1.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kTitle = "Статистика игр";
constexpr float kBaseLine = 865;

void require(bool holds) {
    if (!holds) __builtin_trap();
}

// The window is made once: ShowStat only ever loads the chart's elements
// that the first call made and rewrites them. It is never destroyed, since
// at the process's exit the graphics layers' tables may already be gone.
struct Rig {
    headless::HeadlessBackend backend{1920, 1049};
    toolkit::App app{backend};
    game::RandomSource random{1};
    game::test::TempFolder folder;
    window::Form1 form{app, random, folder.path()};
};

// A share as the statistics text writes it: digits, then "%".
int shareAfter(const std::string& text, std::string_view label) {
    const std::size_t at = text.find(label);
    require(at != std::string::npos);
    const std::size_t digits = at + label.size() + 1; // after the leading blank
    const std::size_t percent = text.find('%', digits);
    require(percent != std::string::npos && percent > digits && percent - digits <= 3);
    return std::stoi(text.substr(digits, percent - digits));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Rig& rig = *new Rig;
    window::Form1& form = rig.form;
    rig.folder.write(game::kRecordFile, std::string_view(reinterpret_cast<const char*>(data), size));
    form.LB_Stat.Caption(std::string(kTitle));
    form.ShowStat();

    // The title, then either nothing or the three figures, whose shares add
    // up to a hundred.
    const std::string& caption = form.LB_Stat.Caption();
    require(caption.starts_with(kTitle));
    if (caption.size() > kTitle.size()) {
        const int won = shareAfter(caption, "Побед:");
        const int lost = shareAfter(caption, "Поражений:");
        require(won >= 0 && lost >= 0 && won + lost == 100);
    }
    // Twenty columns, each bar standing on the base line at most 135 high.
    require(form.ShWin.UBound() == game::kChartColumns && form.ShLose.UBound() == game::kChartColumns);
    for (std::int16_t j = 1; j <= game::kChartColumns; ++j)
        for (const toolkit::Shape* bar : {&form.ShWin(j), &form.ShLose(j)}) {
            require(bar->Height() >= 0 && bar->Height() <= game::kBarMostPixels);
            require(bar->Top() + bar->Height() == kBaseLine);
        }
    // The chart drawn as it stands.
    rig.app.DoEvents();

    // No record is lost: a won game of seven turns counts, in its column.
    const game::Outcome<game::CsvRows> before = game::ReadCsv(rig.folder.path(), game::kRecordFile);
    if (!before) return 0;
    const game::Statistics counted = game::countGames(before.value());
    game::GameState won;
    won.Won = 1;
    won.MoveCount = 7;
    require(game::AppendCsv(rig.folder.path(), game::kRecordFile, game::recordLine(won)));
    const game::Outcome<game::CsvRows> after = game::ReadCsv(rig.folder.path(), game::kRecordFile);
    require(after.ok());
    const game::Statistics recounted = game::countGames(after.value());
    require(recounted.games == counted.games + 1 && recounted.wins == counted.wins + 1);
    require(recounted.wonAt[7] == counted.wonAt[7] + 1);
    return 0;
}
