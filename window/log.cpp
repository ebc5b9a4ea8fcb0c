#include "window/form1.h"

#include "game/utf8.h"

namespace window {

void Form1::Dtext(const std::string& mess, game::Colour& col) {
    if (col == 0) col = game::kWhite;
    // A line holding fewer than two characters counts as free. When none is,
    // the last line takes the text: the log does not scroll.
    const std::int16_t last = Log.UBound();
    std::int16_t target = last;
    for (std::int16_t i = Log.LBound(); i <= last; ++i) {
        if (game::characterCount(Log(i).Caption()) < 2) {
            target = i;
            break;
        }
    }
    Log(target).Caption(mess);
    Log(target).ForeColor(static_cast<toolkit::OleColor>(col));

    // Fifteen line heights plus five, not sixteen pitches: the backdrop ends
    // inside the second-last line.
    const std::int16_t second = Log.contains(1) ? 1 : 0;
    iBlack.Top(Image2.Top() - 1);
    iBlack.Height(static_cast<float>(Log.Count() - 1) * Log(second).Height() + 5);
    iBlack.ZOrder(1);
}

void Form1::Dtext(const std::string& mess, const game::Colour& col) {
    game::Colour colour = col;
    Dtext(mess, colour);
}

void Form1::Cleardtext() {
    for (std::int16_t i = Log.LBound(); i <= Log.UBound(); ++i)
        if (Log.contains(i)) Log(i).Caption(std::string());
}

} // namespace window
