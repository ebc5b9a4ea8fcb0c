// The board redrawn from the game state: the module row at its zoom, the deck
// pile, the labels and counters placed at once, and a glide target for every
// life die and every shown die. Every position is read off the controls when
// it is used, so the redraw keeps nothing between calls.

#include "game/row.h"
#include "game/text_format.h"
#include "image_control/image_view.h"
#include "window/form1.h"
#include "window/glide_target.h"

#include <algorithm>

namespace window {
namespace {

struct RowScale {
    double zoom = 1;
    double margin = 15;
};

RowScale rowScale(int modules) {
    RowScale scale;
    if (modules > 6) scale = {0.75, 5};
    // Tested second, so that ten modules shrink the row once more.
    if (modules > 9) scale = {0.5, 5};
    return scale;
}

// The cell of a module's life die on its card: down the card's left side for
// the first three cycle positions, then along its bottom row to the right.
struct CycleCell {
    int row = 0;
    int column = 0;
};

CycleCell cycleCell(int cyclePos) {
    if (cyclePos <= 2) return {cyclePos, 0};
    return {2, cyclePos - 2};
}

// The strip cell of a face. The card table refuses lives and values outside
// 1..6, so the clamp only keeps a broken state from asking for a cell the
// strip does not have.
std::int16_t faceCell(int value) {
    return static_cast<std::int16_t>(std::clamp(value, 1, 6) - 1);
}

template <typename T> int lastElement(const Array<T>& array, int wanted) {
    return std::min<int>(wanted, array.UBound());
}

} // namespace

void Form1::ShowBoard() {
    const game::GameState& s = m_state;
    toolkit::HostedControl& deck = IMG_Card(0);

    const RowScale scale = rowScale(game::CalcActiveCard(s));
    const auto zoom = static_cast<float>(scale.zoom);
    const double cardWidth = s.CardWidth;

    // The arrays are built together at start-up; the bounds only guard a
    // redraw that would come before them.
    int positions = std::clamp<int>(s.CardCount, 0, game::kCardTotal);
    for (int last :
         {IMG_Card.UBound(), I_Card.UBound(), LB_Card.UBound(), LB_Damage.UBound(), imgCub.UBound()})
        positions = std::min(positions, last);
    const int dealt = std::clamp(s.DeckPos - 1, 0, positions);

    auto holderPicture = [&](int card) {
        return card >= 1 && card <= I_Card.UBound() ? view(I_Card(static_cast<std::int16_t>(card))).Picture()
                                                    : imgctl::PictureRef{};
    };

    // The row and the deck pile.
    for (std::int16_t p = 1; p <= positions; ++p) {
        toolkit::HostedControl& picture = IMG_Card(p);
        const std::int16_t card = s.ActiveCard[p];
        if (card != 0) {
            view(picture).Picture(holderPicture(card));
            picture.Visible(true);
            picture.Left(
                static_cast<float>(deck.Left() + p * (scale.zoom * cardWidth + scale.margin) + scale.margin));
            picture.Top(deck.Top());
            LB_Card(p).Visible(true);
            LB_Card(p).Left(picture.Left());
            toolkit::Label& hit = LB_Damage(p);
            hit.Visible(true);
            hit.Left(static_cast<float>(picture.Left() + scale.zoom * (cardWidth / 2 - hit.Width() / 2.0)));
        } else {
            view(picture).Picture(holderPicture(s.Deck[p]));
            LB_Card(p).Visible(false);
            if (p >= s.DeckPos) {
                // The next card to deal lies right behind the deck picture,
                // each later one two pixels higher.
                picture.Visible(true);
                picture.Left(deck.Left());
                picture.Top(static_cast<float>(deck.Top() + 2.0 * (s.DeckPos - p)));
            } else {
                picture.Visible(false);
            }
        }
        view(picture).Zoom(zoom);
    }

    deck.Visible(s.DeckPos <= s.CardCount);
    view(deck).Zoom(zoom);
    deck.ZOrder(0);

    // Each module in front of the pile, its life die in front of it.
    for (std::int16_t p = 1; p <= dealt; ++p) {
        toolkit::Image& lifeDie = imgCub(p);
        const std::int16_t card = s.ActiveCard[p];
        if (card == 0) {
            lifeDie.Visible(false);
            continue;
        }
        toolkit::HostedControl& picture = IMG_Card(p);
        picture.ZOrder(0);
        const game::CardRec& rec = s.Cards[card];
        const CycleCell cell = cycleCell(rec.CyclePos);
        lifeDie.Tag(glideTargetText(picture.Left() + scale.zoom * (35 + 68 * cell.column),
                                    picture.Top() + scale.zoom * (208 + 68 * cell.row)));
        lifeDie.Picture(PictureClip1.GraphicCell(faceCell(rec.Life)));
        lifeDie.Visible(true);
        lifeDie.ZOrder(0);
    }

    // The player's dice: the pool, the rerolled and corrected rows, the
    // shield. A die on a module starts from its pool place; its slot follows.
    const toolkit::Image& pool = LB_Cub(0);
    const int dice = lastElement(LB_Cub, game::kDiceTotal);
    int shieldPlaces = 0;
    for (std::int16_t i = 1; i <= dice; ++i) {
        toolkit::Image& die = LB_Cub(i);
        if (i > s.CubCount) {
            die.Visible(false);
            continue;
        }
        double x = pool.Left() + (i - 1) * (pool.Width() + 15.0);
        double y = pool.Top();
        die.Picture(PictureClip2.GraphicCell(faceCell(s.CubValue[i])));
        const std::int16_t place = s.CubPlace[i];
        if (place == game::kPlaceOnShield) {
            // Two per row, left then right, in order of die number; dice are
            // square, so the row pitch uses the width too.
            x = IMG_Shield.Left() + (shieldPlaces % 2) * (die.Width() + 26.0) + 20;
            y = IMG_Shield.Top() + (shieldPlaces / 2) * (die.Width() + 27.0) + 50;
            ++shieldPlaces;
        } else if (place == game::kPlaceInPool) {
            if (s.CubMod[i] == game::kDieCorrected) y = CMD_Plus.Top();
            if (s.CubMod[i] == game::kDieRerolled) y = CMD_Reroll.Top();
        }
        if (!die.Visible()) {
            // A die shown again is put in place at once.
            die.Top(static_cast<float>(y));
            die.Left(static_cast<float>(x));
            die.Visible(true);
        }
        die.Tag(glideTargetText(x, y));
        die.ZOrder(0);
    }

    // The dice in the modules' slots; these places do not follow the zoom.
    for (std::int16_t p = 1; p <= dealt; ++p) {
        const std::int16_t card = s.ActiveCard[p];
        if (card == 0) continue;
        const toolkit::HostedControl& picture = IMG_Card(p);
        // The card table refuses Slots outside 1..3; the clamp keeps a broken
        // card inside the slot array.
        const int slots = std::clamp<int>(s.Cards[card].Slots, 1, game::kSlotsMax);
        for (int r = 1; r <= game::kCombinations; ++r)
            for (int q = 1; q <= slots; ++q) {
                const std::int16_t d = s.CardCub[p][r][q];
                if (d < 1 || d > dice) continue;
                toolkit::Image& die = LB_Cub(d);
                die.Tag(glideTargetText(picture.Left() + (q - 1) * (die.Width() + 5.0),
                                        picture.Top() + 50 + (r - 1) * (die.Height() + 5.0)));
                die.ZOrder(0);
            }
    }

    Lb_Live.Caption(game::plainNumberText(s.Lives));
    LB_Razum.Caption(game::plainNumberText(s.Razum));
    LB_Power.Caption(game::plainNumberText(s.Power));
    LB_Reroll.Caption(game::plainNumberText(s.Rerolls));
    LB_Correct.Caption(game::plainNumberText(s.Corrects));

    // A selected die that is not in play this turn is hidden, and so is its
    // marker.
    LB_Choose.Visible(game::selectedDieInPlay(s).has_value());
    ShShield.Visible(s.ShieldMax == 1);
}

void Form1::ShowActiveCard(std::int16_t i, game::Colour c) {
    if (i < 0 || i > IMG_Card.UBound()) return;
    const toolkit::HostedControl& picture = IMG_Card(i);
    const float x1 = picture.Left();
    const float x2 = picture.Left() + picture.Width();
    const float y = picture.Top() + picture.Height() + 3;
    LineCard.X1(x1);
    LineCard.Y1(y);
    LineCard.X2(x2);
    LineCard.Y2(y);
    LineCard.Visible(true);
    LineCard.BorderColor(static_cast<toolkit::OleColor>(c));
}

void Form1::hideActiveCard() {
    LineCard.Visible(false);
}

} // namespace window
