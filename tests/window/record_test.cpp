// The game record: written by the exit button and by every close request,
// appended to output.csv, and the end of the program right after it.

#include "tests/game/without_privileges.h"
#include "tests/window/game_fixture.h"

#include <filesystem>

namespace window::test {
namespace {

// The text expected in the message box when output.csv cannot be written.
constexpr const char* kWriteError = "Ошибка при сохранении файла output.csv";

enum class Leave { CloseRequest, ExitButton };

struct RecordCase {
    const char* name;
    std::string before; // output.csv before; "-" for none
    Leave leave;
    std::int16_t won;
    std::int16_t turn;
    std::string after;
};

// Test output names a case by its name alone.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordWritten : public GameTest, public testing::WithParamInterface<RecordCase> {};

TEST_P(RecordWritten, OnTheWayOutThenTheProgramEnds) {
    const RecordCase& c = GetParam();
    if (c.before != "-") folder.write("output.csv", c.before);
    start();
    form->state().Won = c.won;
    form->state().MoveCount = c.turn;
    // A close request is handled by DoEvents; the exit path shows the end screen first, since
    // Command2 belongs to it.
    if (c.leave == Leave::CloseRequest) {
        backend.requestClose();
        app.DoEvents();
    } else {
        form->MsgEND("Вы разрушили ядро машины и победили!");
        click(form->Command2);
    }
    // Each record line is " won; turn" plus CRLF, so won 1 in turn 7 gives " 1; 7\r\n".
    EXPECT_EQ(record(), c.after);
    EXPECT_TRUE(app.Ended());
    EXPECT_EQ(app.exitStatus(), 0);
    EXPECT_TRUE(backend.messageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RecordWritten,
    testing::Values(RecordCase{"ClosedInTurnOne", "-", Leave::CloseRequest, 0, 1, " 0; 1\r\n"},
                    RecordCase{"ExitAfterAWinInTurnSeven", "-", Leave::ExitButton, 1, 7, " 1; 7\r\n"},
                    RecordCase{"ExitAfterALoss", "-", Leave::ExitButton, 0, 12, " 0; 12\r\n"},
                    RecordCase{"AppendedNeverRewritten", " 1; 9\r\n 0; 4\r\n", Leave::CloseRequest, 0, 3,
                               " 1; 9\r\n 0; 4\r\n 0; 3\r\n"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(GameTest, StartupShowsTheRecordsOfEarlierRunsNotItsOwn) {
    folder.write("output.csv", " 1; 9\r\n");
    start();
    // The file held one win, hence 1 game and 100%; the current run is not counted, because its
    // record is only written on the way out.
    EXPECT_EQ(form->LB_Stat.Caption(), "Статистика игр\r\n\r\nИгр: 1\r\nПобед: 100%\r\nПоражений: 0%");
}

TEST_F(GameTest, CloseRequestDuringTheClosingTurnRecordsAndEndsThere) {
    start();
    // The close request waits behind the click on "Ход" and is handled in
    // the first pause of the turn.
    toolkit::Rect turn = form->Command1.surfaceRect();
    backend.click(turn.x + turn.w / 2, turn.y + turn.h / 2);
    backend.requestClose();
    app.DoEvents();
    EXPECT_EQ(record(), " 0; 1\r\n");
    EXPECT_TRUE(app.Ended());
    EXPECT_TRUE(form->rules().closing()) << "handled inside the closing turn";
    EXPECT_EQ(form->state().MoveCount, 1) << "the turn went no further";
}

TEST_F(GameTest, ASecondWayOutWritesNoSecondRecord) {
    start();
    form->Command2_Click();
    // The record is already written by the exit button, so the close request must not append a
    // second line.
    form->Form_QueryUnload();
    EXPECT_EQ(record(), " 0; 1\r\n");
}

TEST_F(GameTest, FailedWriteShowsTheBoxThenEnds) {
    // A directory named output.csv makes the write fail; the box shows, the program still ends,
    // and the directory stays.
    std::filesystem::create_directory(folder.path() + "/output.csv");
    start();
    backend.requestClose();
    app.DoEvents();
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].title, "GRENDAX");
    EXPECT_EQ(backend.messageBoxes()[0].text, kWriteError);
    EXPECT_TRUE(app.Ended());
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/output.csv"));
}

TEST_F(GameTest, ReadOnlyFolderShowsTheBoxAndLeavesTheFile) {
    folder.write("output.csv", " 1; 9\r\n");
    start();
    form->state().MoveCount = 5;
    // The file is made read-only and the folder unwritable, so appending must fail.
    std::filesystem::permissions(folder.path() + "/output.csv", std::filesystem::perms(0444));
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0555));
    // As root the check runs in a child that has given up root, where the
    // folder's permissions hold.
    std::optional<bool> boxThenEnd = game::test::withoutPrivileges([&] {
        form->Command2_Click();
        return backend.messageBoxes().size() == 1 && backend.messageBoxes()[0].text == kWriteError &&
               app.Ended();
    });
    // No value means the child could not give up root; the test fails rather than passing
    // unchecked.
    ASSERT_TRUE(boxThenEnd.has_value()) << "could not run as an ordinary user";
    EXPECT_TRUE(*boxThenEnd);
    // The earlier record is untouched and nothing was appended.
    EXPECT_EQ(record(), " 1; 9\r\n");
}

} // namespace
} // namespace window::test
