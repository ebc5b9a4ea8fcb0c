#pragma once
// A game window with the window's arrays built, the shipped card table and
// pictures of the window's sizes, and a game state that each test shapes
// itself: a row of modules, the dice and the counters.

#include "tests/window/window_fixture.h"
#include "window/glide_target.h"

#include <cstdint>
#include <optional>

namespace window::test {

// The deck the fixture deals from: every card but the core card, then the
// core card last.
inline constexpr std::int16_t kFixtureDeck[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 3};

// Where the window's pictures come from: pictures the fixture makes at the
// window's sizes, or the build's generated artwork when it is there.
enum class Artwork { Made, BuiltWhenPresent };

// Writes every picture the window loads into the program folder.
void writeProgramPictures(const game::test::TempFolder& folder, Artwork artwork);

class BoardTest : public WindowTest {
  protected:
    explicit BoardTest(Artwork artwork = Artwork::Made);

    Form1& w() { return *form; }
    game::GameState& s() { return form->state(); }

    // Deals `modules` cards of the fixture's deck (the first dealt ends
    // rightmost); the rest of the deck stays piled.
    void dealRow(int modules);
    // Shows `count` dice in the pool with faces 1, 2, 3 ...
    void poolDice(int count);

    // The glide target in a control's tag.
    static std::optional<GlideTarget> target(const toolkit::Control& control);
    // Runs `ticks` glide ticks straight, without the clock.
    void tick(int ticks = 1);
    // Repaints what is damaged and returns the pixels painted.
    long long repaint();

    // Input on the controls through the headless screen, at their centres,
    // each a second after the last so that no two clicks make a double click.
    void click(const toolkit::Control& control);
    void hover(const toolkit::Control& control);
    void hoverAt(int x, int y);
    // The control's place in the form's stacking order (0 at the back).
    int stackIndex(const toolkit::Control& control) const;
};

} // namespace window::test
