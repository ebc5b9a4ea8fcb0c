#pragma once
// Checks shared by the tests of the turn and of the dice actions: the
// recorded calls reduced to what the caller decides, so that a test states
// the order of the steps it owns. (Two game states compare whole with ==.)

#include <string>
#include <vector>

namespace game::test {

// The calls with the turn button's left out (tests check it on its own), a
// run of hit-label writes for one position kept as its last write (the label
// shows only that), and a run of forecast-label writes kept as "forecast".
inline std::vector<std::string> callShape(const std::vector<std::string>& calls) {
    auto hitPosition = [](const std::string& call) {
        if (call.rfind("hit ", 0) != 0) return std::string();
        return call.substr(0, call.find(' ', 4));
    };
    std::vector<std::string> shape;
    for (const std::string& call : calls) {
        if (call.rfind("turnButton ", 0) == 0) continue;
        if (call.rfind("forecast", 0) == 0) {
            if (shape.empty() || shape.back() != "forecast") shape.push_back("forecast");
            continue;
        }
        std::string position = hitPosition(call);
        if (!position.empty() && !shape.empty() && hitPosition(shape.back()) == position) {
            shape.back() = call;
            continue;
        }
        shape.push_back(call);
    }
    return shape;
}

} // namespace game::test
