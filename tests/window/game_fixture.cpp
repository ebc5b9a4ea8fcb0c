/*
 * Reads files whole as bytes, with "-" standing for a missing file, to give the shipped card table
 * and the window's output.csv. Starting opens the window and shows it, and clicks go through a
 * fresh GamePlayer.
 */
#include "tests/window/game_fixture.h"

#include "tests/window/game_player.h"

#include <fstream>
#include <sstream>

namespace window::test {
namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "-";
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

} // namespace

std::string shippedCards() {
    return fileBytes(std::string(GRENDAX_RUNTIME_DIR) + "/card.csv");
}

Form1& GameTest::start() {
    open();
    form->form().show();
    return *form;
}

std::string GameTest::record() const {
    return fileBytes(folder.path() + "/output.csv");
}

Spot GameTest::centre(const toolkit::Control& control) {
    toolkit::Rect r = control.surfaceRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

void GameTest::click(const toolkit::Control& control) {
    // A new GamePlayer per click has no afterClick, so nothing runs after the click.
    GamePlayer(*form, backend, app).click(control);
}

} // namespace window::test
