#include "window/form1.h"

#include "game/csv_writer.h"
#include "game/statistics.h"
#include "platform/toolkit/app.h"

#include <new>

namespace window {

void Form1::writeRecord() {
    if (!game::AppendCsv(m_folder, game::kRecordFile, game::recordLine(m_state)))
        app().MsgBox("Ошибка при сохранении файла output.csv");
}

void Form1::recordBeforeOutOfMemory() noexcept {
    if (app().Ended() || m_state.MoveCount < 1) return;
    // The line and the write need little memory; where even that fails, the
    // record is lost with the game.
    try {
        game::AppendCsv(m_folder, game::kRecordFile, game::recordLine(m_state));
    } catch (const std::bad_alloc&) {
    }
}

// Also reached from inside a pause of a closing turn: the program ends there
// and the turn goes no further.
void Form1::Command2_Click() {
    if (app().Ended()) return;
    writeRecord();
    app().End();
}

// Whatever asks the window to close (its close button, the window manager,
// an interrupt or termination signal) leaves the way the exit button does;
// the closing is never cancelled.
void Form1::Form_QueryUnload() {
    Command2_Click();
}

} // namespace window
