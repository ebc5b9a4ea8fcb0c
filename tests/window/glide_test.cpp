// The glide tick: a fifth of the way per tick, the two arrival rules, the
// toolkit's rounding of positions, hidden controls, new targets, the marker
// following the selected die, and the area a moving tick repaints.

#include "tests/window/board_fixture.h"

#include <cmath>
#include <functional>
#include <vector>

namespace window::test {
namespace {

constexpr double kTwip = 1.0 / 15;

class Glide : public BoardTest {
  protected:
    Glide() {
        poolDice(5);
        dealRow(3);
        w().ShowBoard();
        // Everything at rest where it can come to rest, and painted.
        tick(200);
        repaint();
    }

    toolkit::Image& die(int d) { return w().LB_Cub(static_cast<std::int16_t>(d)); }
    toolkit::Image& lifeDie(int p) { return w().imgCub(static_cast<std::int16_t>(p)); }

    // Every die and life die, shown or not, in a fixed order.
    std::vector<toolkit::Image*> diceAndLifeDice() {
        std::vector<toolkit::Image*> out;
        for (std::int16_t d = 1; d <= w().LB_Cub.UBound(); ++d)
            out.push_back(&w().LB_Cub(d));
        for (std::int16_t p = 1; p <= w().imgCub.UBound(); ++p)
            out.push_back(&w().imgCub(p));
        return out;
    }
};

TEST_F(Glide, DieClosesAFifthOfTheWayEachTickAndRestsShortOfItsTarget) {
    w().ShowBoard();
    ASSERT_EQ(die(1).Tag(), " 490, 540");
    die(1).Left(390);
    for (int n = 1; n <= 18; ++n) {
        tick();
        EXPECT_NEAR(490 - die(1).Left(), 100 * std::pow(0.8, n), kTwip) << n;
        EXPECT_EQ(die(1).Top(), 540);
        EXPECT_FALSE(die(1).Tag().empty());
    }
    const float rest = die(1).Left();
    EXPECT_NEAR(490 - rest, 1.80, kTwip);
    // The 19th tick finds it within 2 pixels: the target goes, the die stays.
    tick();
    EXPECT_TRUE(die(1).Tag().empty());
    EXPECT_EQ(die(1).Left(), rest);
    tick();
    EXPECT_EQ(die(1).Left(), rest);
}

TEST_F(Glide, DieWithinTwoPixelsLosesItsTargetWithoutMoving) {
    w().ShowBoard();
    die(1).Move(488.5f, 540, 40, 40);
    const float left = die(1).Left();
    tick();
    EXPECT_TRUE(die(1).Tag().empty());
    EXPECT_EQ(die(1).Left(), left);
}

TEST_F(Glide, LifeDieArrivesOnlyExactly) {
    w().ShowBoard();
    const GlideTarget first = *target(lifeDie(1));
    const GlideTarget second = *target(lifeDie(2));
    lifeDie(1).Move(static_cast<float>(first.x), static_cast<float>(first.y), 40, 40);
    lifeDie(2).Move(static_cast<float>(second.x - 0.1), static_cast<float>(second.y), 40, 40);
    const float stuck = lifeDie(2).Left();
    repaint();

    tick();
    EXPECT_TRUE(lifeDie(1).Tag().empty());
    EXPECT_EQ(lifeDie(1).Left(), first.x);
    for (int n = 0; n < 50; ++n) {
        tick();
        EXPECT_FALSE(lifeDie(2).Tag().empty());
        // A step of a fifth of a tenth of a pixel rounds back to the same twip.
        EXPECT_EQ(lifeDie(2).Left(), stuck);
        EXPECT_EQ(repaint(), 0);
    }
}

TEST_F(Glide, LifeDiceOfAShrunkenRowKeepSteppingWithoutMovingOrPainting) {
    for (int modules : {7, 10}) {
        SCOPED_TRACE(modules);
        s().ActiveCard.fill(0);
        s().DeckPos = 1;
        dealRow(modules);
        w().ShowBoard();
        tick(300);
        repaint();

        std::vector<std::pair<float, float>> places;
        int gliding = 0;
        for (int p = 1; p <= modules; ++p) {
            places.emplace_back(lifeDie(p).Left(), lifeDie(p).Top());
            gliding += !lifeDie(p).Tag().empty();
        }
        // Their cells at zoom 0.75 and 0.5 lie between twips: none arrives.
        EXPECT_EQ(gliding, modules);
        tick(10);
        for (int p = 1; p <= modules; ++p)
            EXPECT_EQ(places[static_cast<std::size_t>(p - 1)], std::pair(lifeDie(p).Left(), lifeDie(p).Top()))
                << p;
        EXPECT_TRUE(w().form().damage().empty());
        EXPECT_EQ(repaint(), 0);
    }
}

TEST_F(Glide, HiddenControlsKeepTheirTargetsAndPlaces) {
    w().ShowBoard();
    die(1).Left(300);
    die(1).Visible(false);
    lifeDie(1).Left(900);
    lifeDie(1).Visible(false);
    const std::string dieTarget = die(1).Tag();
    const std::string lifeTarget = lifeDie(1).Tag();
    tick(5);
    EXPECT_EQ(die(1).Left(), 300);
    EXPECT_EQ(die(1).Tag(), dieTarget);
    EXPECT_EQ(lifeDie(1).Left(), 900);
    EXPECT_EQ(lifeDie(1).Tag(), lifeTarget);
}

TEST_F(Glide, NegativeTargetsAreReadWithTheirSign) {
    w().IMG_Shield.Move(-200, -100, 146, 182);
    s().CubPlace[1] = game::kPlaceOnShield;
    w().ShowBoard();
    ASSERT_EQ(die(1).Tag(), "-180,-50");
    const float x = die(1).Left();
    const float y = die(1).Top();
    tick();
    EXPECT_NEAR(die(1).Left(), x + (-180 - x) / 5, kTwip);
    EXPECT_NEAR(die(1).Top(), y + (-50 - y) / 5, kTwip);
}

TEST_F(Glide, NewTargetTakesOverFromWhereTheDieStands) {
    w().ShowBoard();
    die(1).Left(390);
    tick(3);
    const double x = die(1).Left();
    // Rerolled: the redraw sends it to the rerolled row instead.
    s().CubMod[1] = 2;
    w().ShowBoard();
    tick();
    EXPECT_NEAR(die(1).Left(), x + (490 - x) / 5, kTwip);
    EXPECT_NEAR(die(1).Top(), 540 + (620 - 540) / 5.0, kTwip);
}

TEST_F(Glide, MarkerFollowsTheSelectedDieAndRestsWhenHidden) {
    s().ChosenCub = 2;
    s().CubChosen = true;
    w().ShowBoard();
    ASSERT_TRUE(w().LB_Choose.Visible());
    die(2).Move(700, 300, 40, 40);
    for (int n = 0; n < 25; ++n) {
        tick();
        EXPECT_EQ(w().LB_Choose.Left(), die(2).Left() - 4) << n;
        EXPECT_EQ(w().LB_Choose.Top(), die(2).Top() - 4) << n;
    }

    s().ChosenCub = 0;
    s().CubChosen = false;
    w().ShowBoard();
    w().LB_Choose.Move(10, 10, 40, 40);
    die(2).Move(700, 300, 40, 40);
    tick(3);
    EXPECT_EQ(w().LB_Choose.Left(), 10);
    EXPECT_EQ(w().LB_Choose.Top(), 10);
}

TEST_F(Glide, MovingTickRepaintsOnlyWhereTheMovingDiceWereAndWhereTheyAre) {
    const struct {
        const char* change;
        int moving;
        std::function<void()> apply;
    } cases[] = {
        {"one die sideways", 1, [this] { die(1).Left(390); }},
        {"a die up and a life die down", 2,
         [this] {
             die(4).Top(die(4).Top() - 200);
             lifeDie(2).Top(lifeDie(2).Top() + 90);
         }},
        // Forty pixels wide at a pitch of 47, each die's new place overlaps
        // the old place of the die to its right.
        {"the whole pool sideways, each step over its neighbour", 5,
         [this] {
             for (int d = 1; d <= 5; ++d)
                 die(d).Left(die(d).Left() - 100);
         }},
        {"every die and life die diagonally", 8,
         [this] {
             for (int d = 1; d <= 5; ++d)
                 die(d).Move(die(d).Left() + 30 * d, die(d).Top() - 45, 40, 40);
             for (int p = 1; p <= 3; ++p)
                 lifeDie(p).Move(lifeDie(p).Left() - 70, lifeDie(p).Top() + 25 * p, 40, 40);
         }},
    };
    ASSERT_FALSE(w().LB_Choose.Visible());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Fresh targets, which the dice left at rest reach on this tick
        // without moving.
        w().ShowBoard();
        c.apply();
        repaint();
        const std::vector<toolkit::Image*> controls = diceAndLifeDice();
        std::vector<toolkit::Rect> before;
        for (const toolkit::Image* control : controls)
            before.push_back(control->surfaceRect());

        tick();
        toolkit::Region expected;
        int moving = 0;
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const toolkit::Rect after = controls[i]->surfaceRect();
            if (!controls[i]->Visible() || after == before[i]) continue;
            ++moving;
            expected.add(before[i]);
            expected.add(after);
        }
        EXPECT_EQ(moving, c.moving);
        // A region is kept in one banded form, so equal regions list the same
        // rectangles.
        EXPECT_EQ(w().form().damage().rects(), expected.rects());
        EXPECT_EQ(repaint(), expected.area());
        EXPECT_EQ(w().form().lastPaint().pixels, expected.area());

        tick(200);
        repaint();
    }
}

TEST(GlideTarget, TextRoundTrips) {
    const struct {
        double x, y;
        const char* text;
    } cases[] = {
        {490, 540, " 490, 540"},
        {17.5, -3, " 17.5,-3"},
        {-180.25, 0, "-180.25, 0"},
        {243.78333333333333, 263, " 243.783333333333, 263"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(glideTargetText(c.x, c.y), c.text);
        const auto back = readGlideTarget(c.text);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->x, c.x, 1e-12);
        EXPECT_EQ(back->y, c.y);
    }
    EXPECT_FALSE(readGlideTarget(""));
}

} // namespace
} // namespace window::test
