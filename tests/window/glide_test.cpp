// The glide tick: a fifth of the way per tick, the two arrival rules, the
// toolkit's rounding of positions, hidden controls, new targets, and the
// marker following the selected die.

#include "tests/window/board_fixture.h"

#include <cmath>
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
