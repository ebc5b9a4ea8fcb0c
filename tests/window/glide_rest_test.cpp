// The glide tick at rest: a life die whose target lies between twips stays
// where its steps round back to, and the tick stops reading its tag until the
// tag or the die's place changes.

#include "tests/window/board_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace window::test {
namespace {

class GlideRest : public BoardTest {
  protected:
    // Seven modules: the row's zoom of 0.75 puts every life die's cell
    // between twips, so none of them ever arrives.
    GlideRest() {
        poolDice(5);
        dealRow(7);
        w().ShowBoard();
        tick(300);
        repaint();
    }

    toolkit::Image& lifeDie(int p) { return w().imgCub(static_cast<std::int16_t>(p)); }

    struct Place {
        float left, top;
        std::string tag;
        bool operator==(const Place&) const = default;
    };
    std::vector<Place> places() {
        std::vector<Place> out;
        for (int p = 1; p <= 7; ++p)
            out.push_back({lifeDie(p).Left(), lifeDie(p).Top(), lifeDie(p).Tag()});
        return out;
    }
};

TEST_F(GlideRest, RestingLifeDiceAreNotReadAgainAndNothingMovesOrPaints) {
    const std::vector<Place> before = places();
    for (const Place& p : before)
        ASSERT_FALSE(p.tag.empty());
    const std::uint64_t reads = w().glideTargetReads();
    for (int n = 0; n < 100; ++n) {
        tick();
        EXPECT_TRUE(w().form().damage().empty()) << n;
    }
    EXPECT_EQ(w().glideTargetReads(), reads);
    EXPECT_EQ(places(), before);
    EXPECT_EQ(repaint(), 0);
}

TEST_F(GlideRest, ANewTagOrPlaceStartsTheLifeDieAgainUntilItRestsOnceMore) {
    const struct {
        const char* change;
        std::function<void(toolkit::Image&)> apply;
    } cases[] = {
        {"moved away", [](toolkit::Image& die) { die.Left(die.Left() - 60); }},
        {"moved up", [](toolkit::Image& die) { die.Top(die.Top() - 60); }},
        {"a new target", [](toolkit::Image& die) { die.Tag(glideTargetText(die.Left() + 40.5, die.Top())); }},
        {"the same target written anew", [](toolkit::Image& die) { die.Tag(" " + die.Tag()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply(lifeDie(3));
        const Place changed = places()[2];
        const GlideTarget aim = *target(lifeDie(3));
        const std::uint64_t reads = w().glideTargetReads();

        tick();
        // Only the changed die is read, and it takes its usual step.
        EXPECT_EQ(w().glideTargetReads(), reads + 1);
        EXPECT_NEAR(lifeDie(3).Left(), changed.left + (aim.x - changed.left) / 5, 1.0 / 15);
        EXPECT_NEAR(lifeDie(3).Top(), changed.top + (aim.y - changed.top) / 5, 1.0 / 15);
        tick(200);
        EXPECT_EQ(lifeDie(3).Tag(), changed.tag);
        repaint();

        // At rest again: no more reads.
        const std::uint64_t rested = w().glideTargetReads();
        tick(50);
        EXPECT_EQ(w().glideTargetReads(), rested);
        EXPECT_TRUE(w().form().damage().empty());
    }
}

} // namespace
} // namespace window::test
