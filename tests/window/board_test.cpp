// The board redraw: the row's zoom and places, the deck pile, the labels, the
// glide targets of the life dice and of the player's dice, the counters, the
// marker and the shield frame, the stacking order, and the acting-module line.

#include "image_control/image_view.h"
#include "tests/window/board_fixture.h"

#include <vector>

namespace window::test {
namespace {

// A position read back from the toolkit is within half a twip of the value set.
constexpr double kTwip = 1.0 / 15;

// Every board test starts with five dice in the pool.
class BoardDisplay : public BoardTest {
  protected:
    BoardDisplay() { poolDice(5); }

    // An empty row dealt again with `modules` modules.
    void redeal(int modules) {
        // Clears every place and restarts dealing at the deck's first card. Card records, dice and
        // laid dice are left as they are.
        s().ActiveCard.fill(0);
        s().DeckPos = 1;
        dealRow(modules);
    }

    // The deck picture is place 0, the origin the row's offsets are measured from.
    float deckLeft() { return w().IMG_Card(0).Left(); }
    float deckTop() { return w().IMG_Card(0).Top(); }

    // A glide target less the module picture's corner.
    std::pair<double, double> offsetFromModule(const toolkit::Control& control, int position) {
        const auto t = target(control);
        // A missing target records a failure and yields (0, 0), so the test goes on without
        // dereferencing the empty optional.
        EXPECT_TRUE(t);
        if (!t) return {0, 0};
        const auto& picture = w().IMG_Card(static_cast<std::int16_t>(position));
        return {t->x - picture.Left(), t->y - picture.Top()};
    }
};

struct RowCase {
    int modules;
    float zoom;
    double margin;
};

TEST_F(BoardDisplay, RowZoomAndMarginFollowTheNumberOfModules) {
    // Up to 6 modules stand at full size with a 15 margin; 7 to 9 at 0.75 with a 5 margin; 10 at
    // half size with a 5 margin.
    const RowCase cases[] = {{6, 1, 15}, {7, 0.75f, 5}, {9, 0.75f, 5}, {10, 0.5f, 5}};
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.modules);
        redeal(c.modules);
        w().ShowBoard();
        EXPECT_EQ(Form1::view(w().IMG_Card(0)).Zoom(), c.zoom);
        for (std::int16_t p = 1; p <= c.modules; ++p) {
            SCOPED_TRACE(p);
            toolkit::HostedControl& picture = w().IMG_Card(p);
            EXPECT_EQ(Form1::view(picture).Zoom(), c.zoom);
            // Place p stands at p steps of zoomed width plus margin, plus one margin. For 6
            // modules, p 1 gives 265 + 15 = 280; for 10 modules, p 1 gives 130 + 5 = 135.
            EXPECT_NEAR(picture.Left(), deckLeft() + p * (c.zoom * 250 + c.margin) + c.margin, kTwip);
            EXPECT_EQ(picture.Top(), deckTop());
            EXPECT_NEAR(picture.Width(), 250 * c.zoom, kTwip);
            EXPECT_TRUE(picture.Visible());
            // The module picture shares its holder's picture object.
            EXPECT_EQ(Form1::view(picture).Picture(), Form1::view(w().I_Card(s().ActiveCard[p])).Picture());
            EXPECT_TRUE(Form1::view(picture).Picture());
        }
    }
}

TEST_F(BoardDisplay, ModulesStandAtTheirOffsetsFromTheDeck) {
    struct Case {
        int modules;
        std::vector<double> offsets;
    };
    // Three modules step by 265 from 280; ten step by 130 from 135, matching the formula of the
    // zoom test.
    const Case cases[] = {
        {3, {280, 545, 810}},
        {10, {135, 265, 395, 525, 655, 785, 915, 1045, 1175, 1305}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modules);
        redeal(c.modules);
        w().ShowBoard();
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            const auto p = static_cast<std::int16_t>(i + 1);
            EXPECT_EQ(w().IMG_Card(p).Left() - deckLeft(), c.offsets[i]) << p;
            // Forecast label at the module's left, hit label centred under it.
            EXPECT_EQ(w().LB_Card(p).Left(), w().IMG_Card(p).Left());
            EXPECT_TRUE(w().LB_Card(p).Visible());
            const double zoom = c.modules == 10 ? 0.5 : 1;
            // The hit label sits 96 right of the module at full size and 48 right at half size.
            EXPECT_NEAR(w().LB_Damage(p).Left(), w().IMG_Card(p).Left() + zoom * (125 - 29), kTwip);
            EXPECT_TRUE(w().LB_Damage(p).Visible());
        }
    }
}

TEST_F(BoardDisplay, FirstRedrawPilesTheUndealtCardsBehindTheDeck) {
    dealRow(3);
    // Dealing three cards advances DeckPos from 1 to 4.
    ASSERT_EQ(s().DeckPos, 4);
    w().ShowBoard();
    toolkit::HostedControl& deck = w().IMG_Card(0);
    EXPECT_TRUE(deck.Visible());
    for (std::int16_t p = 4; p <= 10; ++p) {
        SCOPED_TRACE(p);
        toolkit::HostedControl& pile = w().IMG_Card(p);
        EXPECT_TRUE(pile.Visible());
        EXPECT_EQ(pile.Left(), deck.Left());
        // Each undealt place piles 2 pixels higher than the one before: place 4 level with the
        // deck, place 10 twelve above it.
        EXPECT_EQ(deck.Top() - pile.Top(), 2 * (p - 4));
        EXPECT_EQ(Form1::view(pile).Picture(), Form1::view(w().I_Card(s().Deck[p])).Picture());
        EXPECT_FALSE(w().LB_Card(p).Visible());
        EXPECT_FALSE(w().imgCub(p).Visible());
        EXPECT_LT(stackIndex(pile), stackIndex(deck));
    }
    // Dealing reverses the deck: the first card dealt, kFixtureDeck[0], ends at place 3, and place
    // 1 holds kFixtureDeck[2].
    for (std::int16_t p = 1; p <= 3; ++p)
        EXPECT_EQ(s().ActiveCard[p], kFixtureDeck[3 - p]);
}

TEST_F(BoardDisplay, EmptyDeckHidesTheDeckAndEmptyDealtPlaces) {
    // All ten cards dealt leaves the deck empty, with DeckPos one past the last place.
    dealRow(10);
    ASSERT_EQ(s().DeckPos, 11);
    w().setHitText(5, " 2");
    w().LB_Damage(5).Visible(true);
    const float hitLeft = w().LB_Damage(5).Left();
    // A zero in ActiveCard marks an empty dealt place.
    s().ActiveCard[5] = 0; // destroyed in the attack
    w().ShowBoard();

    EXPECT_FALSE(w().IMG_Card(0).Visible());
    EXPECT_FALSE(w().IMG_Card(5).Visible());
    EXPECT_FALSE(w().LB_Card(5).Visible());
    EXPECT_FALSE(w().imgCub(5).Visible());
    // The hit label keeps its text, place and visibility.
    EXPECT_TRUE(w().LB_Damage(5).Visible());
    EXPECT_EQ(w().LB_Damage(5).Caption(), " 2");
    EXPECT_EQ(w().LB_Damage(5).Left(), hitLeft);
    for (std::int16_t p = 1; p <= 10; ++p)
        if (p != 5) {
            // The remaining modules keep their row places and are not piled back onto the deck.
            EXPECT_NE(w().IMG_Card(p).Left(), deckLeft()) << p;
        }
}

TEST_F(BoardDisplay, LifeDiceTargetTheirCardsCycleCells) {
    struct Case {
        int modules;
        std::int16_t cyclePos;
        double dx;
        double dy;
    };
    // Cycle-cell offsets scale with the zoom: at 10 modules 35, 208, 276, 344, 103 and 239 halve
    // to 17.5, 104, 138, 172, 51.5 and 119.5.
    const Case cases[] = {
        {3, 0, 35, 208},    {3, 1, 35, 276},    {3, 2, 35, 344},    {3, 3, 103, 344},   {3, 5, 239, 344},
        {10, 0, 17.5, 104}, {10, 1, 17.5, 138}, {10, 2, 17.5, 172}, {10, 3, 51.5, 172}, {10, 5, 119.5, 172},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modules << " modules, cycle position " << c.cyclePos);
        redeal(c.modules);
        // The cycle position lives on the card record of the card at place 2.
        s().Cards[s().ActiveCard[2]].CyclePos = c.cyclePos;
        w().ShowBoard();
        const auto [dx, dy] = offsetFromModule(w().imgCub(2), 2);
        // A tiny tolerance: the offsets must match to rounding.
        EXPECT_NEAR(dx, c.dx, 1e-9);
        EXPECT_NEAR(dy, c.dy, 1e-9);
        EXPECT_TRUE(w().imgCub(2).Visible());
    }
}

TEST_F(BoardDisplay, LifeDieShowsItsLifeAndGlidesFromWhereItStood) {
    dealRow(3);
    game::CardRec& card = s().Cards[s().ActiveCard[1]];
    // Life 2 selects strip cell 1, the life value less one.
    card.Life = 2;
    card.CyclePos = 0;
    toolkit::Image& lifeDie = w().imgCub(1);
    const float left = lifeDie.Left();
    const float top = lifeDie.Top();
    // The redraw only writes the new target into the tag and leaves the die where it stood. For
    // cycle position 0 that target is module 1's corner plus the cell offset (35, 208).
    w().ShowBoard();
    EXPECT_EQ(lifeDie.Picture(), w().PictureClip1.GraphicCell(1));
    EXPECT_EQ(lifeDie.Left(), left);
    EXPECT_EQ(lifeDie.Top(), top);
    // Module 1 at 20 + 280, 55: the tag is written as the game writes numbers.
    EXPECT_EQ(lifeDie.Tag(), " 335, 263");
}

TEST_F(BoardDisplay, ShieldDiceTakeItsPlacesInDieOrder) {
    poolDice(7);
    for (std::int16_t d : {2, 5, 7})
        s().CubPlace[d] = game::kPlaceOnShield;
    dealRow(3);
    w().ShowBoard();
    const float left = w().IMG_Shield.Left();
    const float top = w().IMG_Shield.Top();
    auto place = [&](std::int16_t d) {
        const auto t = target(w().LB_Cub(d));
        return std::pair{t->x - left, t->y - top};
    };
    // Shield places fill two to a row: the second is 66 to the right, the third 67 below the
    // first.
    EXPECT_EQ(place(2), std::pair(20.0, 50.0));
    EXPECT_EQ(place(5), std::pair(86.0, 50.0));
    EXPECT_EQ(place(7), std::pair(20.0, 117.0));

    // With die 2 back in the pool, dice 5 and 7 each move up one shield place.
    s().CubPlace[2] = game::kPlaceInPool;
    w().ShowBoard();
    EXPECT_EQ(place(5), std::pair(20.0, 50.0));
    EXPECT_EQ(place(7), std::pair(86.0, 50.0));
}

TEST_F(BoardDisplay, SlotPlacesDoNotFollowTheZoom) {
    struct Laid {
        std::int16_t die;
        int combination;
        int slot;
        double dx;
        double dy;
    };
    // Slot offsets are 45 per slot across and 50 + 45 per combination down, the same at every
    // zoom.
    const Laid laid[] = {{1, 1, 1, 0, 50}, {2, 1, 2, 45, 50}, {3, 2, 1, 0, 95}, {4, 3, 2, 45, 140}};
    for (int modules : {3, 7, 10}) {
        SCOPED_TRACE(modules);
        redeal(modules);
        s().Cards[s().ActiveCard[2]].Slots = 2;
        for (const Laid& l : laid) {
            // CubPlace names the module's place; CardCub[place][combination][slot] names the die.
            s().CubPlace[l.die] = 2;
            s().CardCub[2][l.combination][l.slot] = l.die;
        }
        w().ShowBoard();
        for (const Laid& l : laid) {
            const auto [dx, dy] = offsetFromModule(w().LB_Cub(l.die), 2);
            EXPECT_EQ(dx, l.dx) << l.die;
            EXPECT_EQ(dy, l.dy) << l.die;
        }
        // Clears the laid dice between cases, since redeal leaves CardCub as it is.
        for (auto& combination : s().CardCub[2])
            combination.fill(0);
    }
}

TEST_F(BoardDisplay, OnlyPoolDiceMoveToTheRerolledAndCorrectedRows) {
    dealRow(3);
    // CubMod 2 puts a pool die on the reroll row and 1 on the plus row. Dice 3 and 4 carry marks
    // too, but stay on the shield and the module.
    s().CubMod[1] = 2;
    s().CubMod[2] = 1;
    s().CubMod[3] = 2;
    s().CubPlace[3] = game::kPlaceOnShield;
    s().CubMod[4] = 1;
    s().CubPlace[4] = 1;
    s().CardCub[1][1][1] = 4;
    w().ShowBoard();

    const toolkit::Image& pool = w().LB_Cub(0);
    auto poolLeft = [&](int d) { return pool.Left() + (d - 1) * (pool.Width() + 15.0); };
    EXPECT_EQ(target(w().LB_Cub(1))->x, poolLeft(1));
    EXPECT_EQ(target(w().LB_Cub(1))->y, w().CMD_Reroll.Top());
    EXPECT_EQ(target(w().LB_Cub(2))->x, poolLeft(2));
    EXPECT_EQ(target(w().LB_Cub(2))->y, w().CMD_Plus.Top());
    EXPECT_EQ(target(w().LB_Cub(3))->x, w().IMG_Shield.Left() + 20);
    EXPECT_EQ(target(w().LB_Cub(4))->x, w().IMG_Card(1).Left());
    EXPECT_EQ(target(w().LB_Cub(5))->y, pool.Top());
    // The pool row is laid out from the template's own size, the dice from their faces.
    EXPECT_EQ(target(w().LB_Cub(5))->x, 490 + 4 * 47);
    EXPECT_EQ(w().LB_Cub(5).Width(), 40);
    EXPECT_EQ(w().LB_Cub(5).Picture(), w().PictureClip2.GraphicCell(4));
}

TEST_F(BoardDisplay, DiceShownAgainArePutInPlaceAtOnce) {
    dealRow(3);
    w().ShowBoard();
    toolkit::Image& sixth = w().LB_Cub(6);
    EXPECT_FALSE(sixth.Visible());
    const float fifthLeft = w().LB_Cub(5).Left();

    // A die newly shown jumps straight to its target.
    s().CubCount = 6; // a destroyed module gave a die
    // Moving die 5 away from its place shows that a die already shown is not snapped back.
    w().LB_Cub(5).Left(fifthLeft + 30);
    w().ShowBoard();
    EXPECT_TRUE(sixth.Visible());
    EXPECT_EQ(sixth.Left(), target(sixth)->x);
    EXPECT_EQ(sixth.Top(), target(sixth)->y);
    // A die already shown is left to glide.
    EXPECT_EQ(w().LB_Cub(5).Left(), fifthLeft + 30);

    // A hidden die on a module starts from its pool place and glides to its slot.
    s().CubCount = 7;
    s().CubPlace[7] = 1;
    s().CardCub[1][1][1] = 7;
    w().ShowBoard();
    // Die 7 starts at its own pool place, six 47-pixel steps from the pool's left.
    EXPECT_EQ(w().LB_Cub(7).Left(), w().LB_Cub(0).Left() + 6 * 47);
    EXPECT_EQ(target(w().LB_Cub(7))->x, w().IMG_Card(1).Left());
}

TEST_F(BoardDisplay, DiceCountHidesAndShowsTheDice) {
    dealRow(3);
    const struct {
        std::int16_t count;
        int shown;
    } cases[] = {{5, 5}, {0, 0}, {-2, 0}, {10, 10}, {12, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        s().CubCount = c.count;
        w().ShowBoard();
        for (std::int16_t d = 1; d <= 10; ++d)
            EXPECT_EQ(w().LB_Cub(d).Visible(), d <= c.shown) << d;
    }
}

TEST_F(BoardDisplay, CountersArePlainNumbers) {
    dealRow(3);
    const struct {
        std::int16_t lives, razum, power, rerolls, corrects;
        // Counters carry no leading space, unlike the number written into the life die's tag.
        const char *live, *mind, *pow, *reroll, *correct;
    } cases[] = {
        {10, 0, 0, 3, 3, "10", "0", "0", "3", "3"},
        {-4, 7, 10, 0, 2, "-4", "7", "10", "0", "2"},
    };
    for (const auto& c : cases) {
        s().Lives = c.lives;
        s().Razum = c.razum;
        s().Power = c.power;
        s().Rerolls = c.rerolls;
        s().Corrects = c.corrects;
        w().ShowBoard();
        EXPECT_EQ(w().Lb_Live.Caption(), c.live);
        EXPECT_EQ(w().LB_Razum.Caption(), c.mind);
        EXPECT_EQ(w().LB_Power.Caption(), c.pow);
        EXPECT_EQ(w().LB_Reroll.Caption(), c.reroll);
        EXPECT_EQ(w().LB_Correct.Caption(), c.correct);
    }
}

TEST_F(BoardDisplay, MarkerShowsForASelectedDieInPlay) {
    dealRow(3);
    // The marker is moved off any die first, so the check shows the redraw leaves its place alone.
    w().LB_Choose.Move(100, 100, 40, 40);
    const struct {
        std::int16_t chosen;
        bool shown;
    } cases[] = {{0, false}, {2, true}, {5, true}, {7, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        s().ChosenCub = c.chosen;
        s().CubChosen = c.chosen != 0;
        w().ShowBoard();
        EXPECT_EQ(w().LB_Choose.Visible(), c.shown);
        // The redraw leaves the marker where the glide tick put it.
        EXPECT_EQ(w().LB_Choose.Left(), 100);
    }
}

TEST_F(BoardDisplay, ShieldFrameMarksAShieldOfOneDieInItsLastColour) {
    dealRow(3);
    // A colour set before the redraw, checked afterwards to be kept.
    w().ShShield.BorderColor(65280);
    // The frame is shown for a shield of one die and hidden for a shield of four.
    s().ShieldMax = 1;
    w().ShowBoard();
    EXPECT_TRUE(w().ShShield.Visible());
    EXPECT_EQ(w().ShShield.BorderColor(), 65280u);
    s().ShieldMax = 4;
    w().ShowBoard();
    EXPECT_FALSE(w().ShShield.Visible());
}

TEST_F(BoardDisplay, RedrawStacksDiceOverLifeDiceOverModulesOverTheDeckOverThePile) {
    dealRow(3);
    s().CubPlace[1] = 2;
    s().CardCub[2][1][1] = 1;
    s().ChosenCub = 3;
    s().CubChosen = true;
    // The end message shows the end-screen cover, which this redraw must then send behind the
    // board.
    w().MsgEND("Вы разрушили ядро машины и победили!");
    ASSERT_TRUE(w().Sh_final.Visible());
    w().ShowBoard();

    // Expected order, back to front: the pile, the cover, the deck, each module followed by its
    // life die, then the pool dice, with die 1, laid on a module, in front.
    std::vector<const toolkit::Control*> backToFront;
    for (std::int16_t p = 4; p <= 10; ++p)
        backToFront.push_back(&w().IMG_Card(p));
    backToFront.push_back(&w().Sh_final);
    backToFront.push_back(&w().IMG_Card(0));
    for (std::int16_t p = 1; p <= 3; ++p) {
        backToFront.push_back(&w().IMG_Card(p));
        backToFront.push_back(&w().imgCub(p));
    }
    for (std::int16_t d : {2, 3, 4, 5, 1})
        backToFront.push_back(&w().LB_Cub(d));
    // The cover of the end screen, in front of everything until this redraw,
    // lies behind what the redraw brings forward; the pile stays behind it.
    for (std::size_t i = 1; i < backToFront.size(); ++i)
        EXPECT_LT(stackIndex(*backToFront[i - 1]), stackIndex(*backToFront[i])) << i;
}

TEST_F(BoardDisplay, ActingModuleLineLiesUnderItsPicture) {
    const struct {
        int modules;
        std::int16_t position;
        game::Colour colour;
        float width;
    } cases[] = {{3, 2, game::kGreen, 250}, {10, 4, game::kRed, 125}};
    for (const auto& c : cases) {
        redeal(c.modules);
        w().ShowBoard();
        w().ShowActiveCard(c.position, c.colour);
        const toolkit::HostedControl& picture = w().IMG_Card(c.position);
        EXPECT_EQ(w().LineCard.X1(), picture.Left());
        EXPECT_NEAR(w().LineCard.X2(), picture.Left() + c.width, kTwip);
        // The line lies 3 below the zoomed card's bottom: 55 + 388 + 3 = 446 at full size, 55 +
        // 194 + 3 = 252 at half.
        EXPECT_NEAR(w().LineCard.Y1(), 55 + 388 * c.width / 250 + 3, kTwip);
        EXPECT_EQ(w().LineCard.Y2(), w().LineCard.Y1());
        EXPECT_TRUE(w().LineCard.Visible());
        EXPECT_EQ(w().LineCard.BorderColor(), static_cast<toolkit::OleColor>(c.colour));
        w().hideActiveCard();
        EXPECT_FALSE(w().LineCard.Visible());
    }
}

TEST_F(BoardDisplay, BrokenValuesNeverReachTheStripsOrTheSlots) {
    dealRow(3);
    // Life values 0 and 9 are outside the six strip cells; they must show cells 0 and 5.
    s().Cards[s().ActiveCard[1]].Life = 0;
    s().Cards[s().ActiveCard[2]].Life = 9;
    s().Cards[s().ActiveCard[3]].Slots = 5;
    s().Cards[s().ActiveCard[2]].Slots = 0;
    s().Cards[s().ActiveCard[3]].CyclePos = 40;
    // Die faces 0 and 7 likewise must show cells 0 and 5 of the dice strip.
    s().CubValue[1] = 0;
    s().CubValue[2] = 7;
    // Combination 10 on a 5-slot card is not moved: die 3 targets 50 + 9 x 45 = 455 below the
    // module's top.
    s().CardCub[3][10][3] = 3;
    s().CubPlace[3] = 3;
    // The redraw must get through a laid die number with no die behind it.
    s().CardCub[2][1][1] = 42; // no such die
    w().ShowBoard();
    EXPECT_EQ(w().imgCub(1).Picture(), w().PictureClip1.GraphicCell(0));
    EXPECT_EQ(w().imgCub(2).Picture(), w().PictureClip1.GraphicCell(5));
    EXPECT_EQ(w().LB_Cub(1).Picture(), w().PictureClip2.GraphicCell(0));
    EXPECT_EQ(w().LB_Cub(2).Picture(), w().PictureClip2.GraphicCell(5));
    EXPECT_EQ(target(w().LB_Cub(3))->y, w().IMG_Card(3).Top() + 50 + 9 * 45);
}

} // namespace
} // namespace window::test
