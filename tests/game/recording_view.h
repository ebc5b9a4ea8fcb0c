#pragma once
// A game view that keeps every call in order, as one line of text each, and
// the labels' current texts and colours. Tests can hook the pause and the
// end screen to act while the rules wait.

#include "game/game_view.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game::test {

class RecordingView : public GameView {
  public:
    struct LogLine {
        std::string text;
        Colour colour;
        bool operator==(const LogLine&) const = default;
    };

    // Every call, in order: "Dtext <colour> <text>", "Cleardtext", "ShowBoard",
    // "ShowActiveCard <position> <colour>", "hideActiveCard", "Pause <ms>",
    // "MsgEND <text>", "msgBox <text>", "hit <position> <text>",
    // "forecastText <position> <text>", "forecastColour <position> <colour>",
    // "turnButton <0|1>".
    std::vector<std::string> calls;
    // The log as the window would show it: emptied by Cleardtext.
    std::vector<LogLine> log;
    // Every line ever written, across Cleardtext.
    std::vector<LogLine> allLines;
    std::vector<std::string> boxes;
    std::vector<std::string> endScreens;
    std::map<int, std::string> hitText;
    std::map<int, std::string> forecastText;
    std::map<int, Colour> forecastColour;
    bool turnButtonEnabled = true;
    int pauses = 0;
    int redraws = 0;

    std::function<void()> onPause;
    std::function<void()> onMsgEND;

    void Dtext(const std::string& text, const Colour& colour) override {
        calls.push_back("Dtext " + std::to_string(colour) + " " + text);
        log.push_back({text, colour});
        allLines.push_back({text, colour});
    }
    void Cleardtext() override {
        calls.push_back("Cleardtext");
        log.clear();
    }
    void ShowBoard() override {
        calls.push_back("ShowBoard");
        ++redraws;
    }
    void ShowActiveCard(std::int16_t position, Colour colour) override {
        calls.push_back("ShowActiveCard " + std::to_string(position) + " " + std::to_string(colour));
    }
    void hideActiveCard() override { calls.push_back("hideActiveCard"); }
    void Pause(std::int32_t milliseconds) override {
        calls.push_back("Pause " + std::to_string(milliseconds));
        ++pauses;
        if (onPause) onPause();
    }
    void MsgEND(const std::string& msg) override {
        calls.push_back("MsgEND " + msg);
        endScreens.push_back(msg);
        turnButtonEnabled = false;
        if (onMsgEND) onMsgEND();
    }
    void msgBox(const std::string& text) override {
        calls.push_back("msgBox " + text);
        boxes.push_back(text);
    }
    void setHitText(std::int16_t position, const std::string& text) override {
        calls.push_back("hit " + std::to_string(position) + " " + text);
        hitText[position] = text;
    }
    void setForecastText(std::int16_t position, const std::string& text) override {
        calls.push_back("forecastText " + std::to_string(position) + " " + text);
        forecastText[position] = text;
    }
    void setForecastColour(std::int16_t position, Colour colour) override {
        calls.push_back("forecastColour " + std::to_string(position) + " " + std::to_string(colour));
        forecastColour[position] = colour;
    }
    void setTurnButtonEnabled(bool enabled) override {
        calls.push_back(std::string("turnButton ") + (enabled ? "1" : "0"));
        turnButtonEnabled = enabled;
    }

    // The log's texts only.
    std::vector<std::string> logTexts() const {
        std::vector<std::string> texts;
        for (const LogLine& line : log)
            texts.push_back(line.text);
        return texts;
    }

    // Forgets what was recorded; the hooks and the labels stay.
    void clearRecord() {
        calls.clear();
        log.clear();
        allLines.clear();
        boxes.clear();
        endScreens.clear();
        pauses = 0;
        redraws = 0;
    }
};

} // namespace game::test
