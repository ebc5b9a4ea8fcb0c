#pragma once
// What the rules need of the window: the log, the board, the labels under and
// above the modules, the pause, the end screen and message boxes. The game
// window implements it with its controls; tests implement it with a recorder.

#include <cstdint>
#include <string>

namespace game {

// Colours as the window takes them: 0x00BBGGRR.
using Colour = std::int32_t;
constexpr Colour kWhite = 16777215;
constexpr Colour kGreen = 65280;
constexpr Colour kRed = 255;
constexpr Colour kYellow = 65535;

class GameView {
  public:
    virtual ~GameView() = default;

    // One line of the event log in colour col, and emptying the log.
    virtual void Dtext(const std::string& mess, const Colour& col) = 0;
    virtual void Cleardtext() = 0;

    // The whole board redrawn from the game state.
    virtual void ShowBoard() = 0;
    // The line under the module at row position i, in colour c, and hiding it.
    virtual void ShowActiveCard(std::int16_t i, Colour c) = 0;
    virtual void hideActiveCard() = 0;

    // Returns after dl milliseconds while the window goes on handling events.
    virtual void Pause(std::int32_t dl) = 0;
    // The end screen with its closing text; it also disables the turn button.
    virtual void MsgEND(const std::string& msg) = 0;
    // A modal box with one OK button; returns when it is closed.
    virtual void msgBox(const std::string& text) = 0;

    // The hit label under a row position.
    virtual void setHitText(std::int16_t position, const std::string& text) = 0;
    // The forecast label above a row position: its text and its text colour.
    virtual void setForecastText(std::int16_t position, const std::string& text) = 0;
    virtual void setForecastColour(std::int16_t position, Colour colour) = 0;

    virtual void setTurnButtonEnabled(bool enabled) = 0;
};

} // namespace game
