#include "window/form1.h"

#include "game/text_format.h"
#include "platform/toolkit/app.h"
#include "window/program_ended.h"

#include <algorithm>

namespace window {

// Waits on Timer2 while the window goes on handling events. DoEvents lets
// time pass until the next timer is due instead of spinning. A pause that
// finds the program ended (a close request or the exit button handled inside
// it) throws ProgramEnded instead of returning, so the caller's turn stops.
void Form1::Pause(std::int32_t dl) {
    // A timer of interval 0 never fires: the shortest pause is 1 ms.
    Timer2.Interval(static_cast<std::uint32_t>(std::max<std::int32_t>(dl, 1)));
    Timer2.Enabled(true);
    while (Timer2.Enabled()) {
        if (!app().DoEvents()) {
            Timer2.Enabled(false);
            throw ProgramEnded();
        }
    }
}

void Form1::Timer2_Timer() {
    Timer2.Enabled(false);
}

void Form1::MsgEND(const std::string& msg) {
    Command1.Enabled(false);
    const float width = m_form.ScaleWidth();
    const float height = m_form.ScaleHeight();
    Sh_final.Move(0, 0, width, height);
    Sh_final.ZOrder(0);
    Sh_final.Visible(true);
    LB_Final.Caption(game::numberText(m_state.MoveCount) + " ход" + "\r\n" + msg);
    Fr_Final.Top(height / 2 - Fr_Final.Height() / 2);
    Fr_Final.Left(width / 2 - Fr_Final.Width() / 2);
    Fr_Final.Visible(true);
}

} // namespace window
