// The glide tick: every shown life die and die of the player that has a
// target moves a fifth of the remaining way toward it, and the selection
// marker follows the selected die.
//
// The step is computed in double from the stored position and stored back
// through the toolkit, which keeps whole twips. A target with a fraction the
// twips cannot hold is never reached exactly; a life die then keeps its
// target and its later steps round back to where it stands, so those ticks
// move and repaint nothing. Such a rest is remembered (glide_rest.h), so that
// a tick at rest does not read the tags again.

#include "window/form1.h"
#include "window/glide_rest.h"
#include "window/glide_target.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace window {
namespace {

constexpr double kStepDivisor = 5;
// A player's die stops once the sum of its distances along both axes is
// below this; a life die only on exact arrival.
constexpr double kDieArrival = 2;
constexpr float kMarkerOffset = 4;

enum class Arrival { Exact, Near };

// Steps one control; true when it read the control's target.
bool glide(toolkit::Image& control, Arrival arrival, GlideRest& rest) {
    if (!control.Visible()) return false;
    if (rest.holds(control)) return false;
    // An empty tag: the control is at rest.
    const std::optional<GlideTarget> target = readGlideTarget(control.Tag());
    if (!target) return false;
    const double x = control.Left();
    const double y = control.Top();
    const double dx = (target->x - x) / kStepDivisor;
    const double dy = (target->y - y) / kStepDivisor;
    // The arrival test uses the position before this tick's step.
    const bool arrived = arrival == Arrival::Exact
                             ? x == target->x && y == target->y
                             : std::abs(x - target->x) + std::abs(y - target->y) < kDieArrival;
    if (arrived) {
        control.Tag("");
        return true;
    }
    // One geometry change, so that the repaint covers only the old and the
    // new rectangle.
    const std::int32_t left = control.leftTwips();
    const std::int32_t top = control.topTwips();
    control.Move(static_cast<float>(x + dx), static_cast<float>(y + dy), control.Width(), control.Height());
    if (control.leftTwips() == left && control.topTwips() == top) rest.remember(control);
    return true;
}

// Steps the shown elements of an array, each with its memory of a rest.
void glideAll(Array<toolkit::Image>& controls, Arrival arrival, std::vector<GlideRest>& rests,
              std::uint64_t& reads) {
    // A step neither adds nor removes elements.
    const std::int16_t last = controls.UBound();
    const std::size_t count = static_cast<std::size_t>(std::max<std::int16_t>(last, 0)) + 1;
    if (rests.size() < count) rests.resize(count);
    for (std::int16_t i = 1; i <= last; ++i)
        reads += glide(controls(i), arrival, rests[static_cast<std::size_t>(i)]);
}

} // namespace

void Form1::Timer1_Timer() {
    glideAll(imgCub, Arrival::Exact, m_lifeDiceRest, m_glideTargetReads);
    glideAll(LB_Cub, Arrival::Near, m_diceRest, m_glideTargetReads);

    if (!LB_Choose.Visible()) return;
    const std::int16_t chosen = m_state.ChosenCub;
    if (chosen < 1 || chosen > LB_Cub.UBound()) return;
    placeMarkerAt(LB_Cub(chosen));
}

void Form1::placeMarkerAt(const toolkit::Image& die) {
    LB_Choose.Move(die.Left() - kMarkerOffset, die.Top() - kMarkerOffset, LB_Choose.Width(),
                   LB_Choose.Height());
}

} // namespace window
