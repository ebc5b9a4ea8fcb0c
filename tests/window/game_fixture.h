#pragma once
// A game window started as the program starts it, over a program folder
// holding the shipped card table.

#include "tests/window/window_fixture.h"

#include <string>

namespace window::test {

// A point on the window, in its pixels.
struct Spot {
    int x = 0;
    int y = 0;
};

// The card table that ships beside the program.
std::string shippedCards();

class GameTest : public WindowTest {
  protected:
    GameTest() { folder.write("card.csv", shippedCards()); }

    // Opens the window and shows it: the toolkit raises its activation,
    // which runs the start-up.
    Form1& start();

    // output.csv as bytes; "-" when there is no such file.
    std::string record() const;

    // The centre of a control on the window.
    static Spot centre(const toolkit::Control& control);
    // Clicks a control at its centre and hands the click to the window.
    void click(const toolkit::Control& control);
};

} // namespace window::test
