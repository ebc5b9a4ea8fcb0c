// Turn 1 of a seeded game played by clicks on the window: a die laid on a
// module, one on the shield, one rerolled, one raised, then "Ход". The glide
// settles on the virtual clock and the test checks the board and the log as
// the player sees them. The settled boards are kept as screenshots in the
// build tree, drawn with the build's artwork when it has been generated.

#include "game/new_game.h"
#include "game/row.h"
#include "game/text_format.h"
#include "tests/window/board_fixture.h"

#include <filesystem>

namespace window::test {
namespace {

class TurnByClicks : public BoardTest {
  protected:
    TurnByClicks() : BoardTest(Artwork::BuiltWhenPresent) {}

    // The start-up's steps over the fixture's window: a shuffled deck, three
    // modules dealt, the opening line and turn 1.
    void startGame() {
        game::newGame(s(), s().Cards, random);
        s().CardWidth = w().IMG_Card(0).Width();
        w().Cleardtext();
        w().Dtext("AI угрожает миру! Пора с ним разобраться!", 0);
        w().rules().NewMovePl();
        w().ShowBoard();
    }

    // Runs the window's own event loop on the virtual clock for `ms`.
    void run(std::uint64_t ms) {
        const std::uint64_t end = backend.now() + ms;
        while (backend.now() < end)
            app.DoEvents();
    }

    void screenshot(const std::string& name) {
        w().form().invalidateAll();
        app.DoEvents();
        const std::filesystem::path dir = GRENDAX_SCREENSHOT_DIR;
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(backend.savePng((dir / name).string()));
    }

    toolkit::Image& die(int d) { return w().LB_Cub(static_cast<std::int16_t>(d)); }

    // Within the 2 pixels a player's die stops short of its place.
    void expectAt(int d, double x, double y) {
        EXPECT_LT(std::abs(die(d).Left() - x) + std::abs(die(d).Top() - y), 2) << "die " << d;
        EXPECT_TRUE(die(d).Visible()) << "die " << d;
    }

    int logLineWith(const std::string& text) {
        for (std::int16_t i = 0; i <= w().Log.UBound(); ++i)
            if (w().Log(i).Caption() == text) return i;
        return -1;
    }
};

TEST_F(TurnByClicks, TurnOnePlayedByClicksSettlesWhereThePlayerExpects) {
    startGame();
    run(1000);
    ASSERT_EQ(s().MoveCount, 1);
    EXPECT_EQ(w().Log(0).Caption(), "AI угрожает миру! Пора с ним разобраться!");
    EXPECT_EQ(w().Log(1).Caption(), "ХОД 1");
    EXPECT_EQ(w().Log(1).ForeColor(), static_cast<toolkit::OleColor>(game::kWhite));
    const toolkit::Image& pool = w().LB_Cub(0);
    auto poolX = [&](int d) { return pool.Left() + (d - 1) * (pool.Width() + 15.0); };
    for (int d = 1; d <= 5; ++d)
        expectAt(d, poolX(d), pool.Top());

    // Seed 7 deals a module that scores a die above 4 at position 1; die 5
    // shows a 6.
    ASSERT_EQ(s().Cards[s().ActiveCard[1]].Pattern, "x>4");
    ASSERT_EQ(s().CubValue[5], 6);
    const std::int16_t face2 = s().CubValue[2];
    const std::int16_t face4 = s().CubValue[4];
    click(die(5));
    click(w().IMG_Card(1));
    click(die(2));
    click(w().IMG_Shield);
    click(die(1));
    click(w().CMD_Reroll);
    click(die(4));
    click(w().CMD_Plus);
    run(1000);

    const toolkit::HostedControl& module1 = w().IMG_Card(1);
    expectAt(5, module1.Left(), module1.Top() + 50);
    expectAt(2, w().IMG_Shield.Left() + 20, w().IMG_Shield.Top() + 50);
    expectAt(1, poolX(1), w().CMD_Reroll.Top());
    expectAt(4, poolX(4), w().CMD_Plus.Top());
    expectAt(3, poolX(3), pool.Top());
    EXPECT_EQ(s().Shield, face2);
    EXPECT_EQ(s().CubValue[4], face4 + 1);
    EXPECT_EQ(w().LB_Reroll.Caption(), "2");
    EXPECT_EQ(w().LB_Correct.Caption(), "2");
    for (int d = 1; d <= 5; ++d)
        EXPECT_EQ(die(d).Picture(),
                  w().PictureClip2.GraphicCell(static_cast<std::int16_t>(s().CubValue[d] - 1)));
    // The raised die stays selected, its marker a band along its top and left.
    EXPECT_TRUE(w().LB_Choose.Visible());
    EXPECT_EQ(w().LB_Choose.Left(), die(4).Left() - 4);
    EXPECT_EQ(w().LB_Choose.Top(), die(4).Top() - 4);
    // The preview: one hit on the module the 6 lies on.
    EXPECT_EQ(w().LB_Damage(1).Caption(), " 1");
    EXPECT_TRUE(w().LB_Damage(1).Visible());
    screenshot("board_turn1.png");

    click(w().Command1);
    run(1500);

    ASSERT_EQ(s().MoveCount, 2);
    EXPECT_GE(logLineWith("ХОД 2"), 0);
    EXPECT_EQ(s().DeckPos, 5);
    EXPECT_TRUE(w().Command1.Enabled());
    EXPECT_FALSE(w().LineCard.Visible());
    EXPECT_EQ(w().Lb_Live.Caption(), game::plainNumberText(s().Lives));
    EXPECT_EQ(w().LB_Razum.Caption(), game::plainNumberText(s().Razum));
    EXPECT_EQ(w().LB_Power.Caption(), game::plainNumberText(s().Power));
    EXPECT_EQ(w().LB_Reroll.Caption(), "3");
    EXPECT_EQ(w().LB_Correct.Caption(), "3");
    // Every die of the new turn back in the pool; the others hidden.
    for (int d = 1; d <= 10; ++d) {
        if (d <= s().CubCount)
            expectAt(d, poolX(d), pool.Top());
        else
            EXPECT_FALSE(die(d).Visible()) << d;
    }
    // The four modules in their places, each life die on its cell.
    const int modules = game::CalcActiveCard(s());
    for (std::int16_t p = 1; p <= s().DeckPos - 1; ++p) {
        if (s().ActiveCard[p] == 0) continue;
        SCOPED_TRACE(p);
        const toolkit::HostedControl& picture = w().IMG_Card(p);
        EXPECT_TRUE(picture.Visible());
        EXPECT_TRUE(w().LB_Card(p).Visible());
        EXPECT_FALSE(w().LB_Card(p).Caption().empty());
        const auto cell = target(w().imgCub(p));
        const double x = cell ? cell->x : w().imgCub(p).Left();
        const double y = cell ? cell->y : w().imgCub(p).Top();
        EXPECT_NEAR(w().imgCub(p).Left(), x, 0.2);
        EXPECT_NEAR(w().imgCub(p).Top(), y, 0.2);
        EXPECT_GT(w().imgCub(p).Left(), picture.Left());
        EXPECT_LT(w().imgCub(p).Left() + 40, picture.Left() + picture.Width());
    }
    EXPECT_EQ(modules, 4);
    screenshot("board.png");
}

} // namespace
} // namespace window::test
