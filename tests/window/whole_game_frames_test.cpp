// A whole game played by clicks, with pictures of the window's sizes: every
// frame the window presents, painted only where something changed, is the
// frame a repaint of the whole window gives.
//
// The board's redraw stacks its pieces in one fixed order, so that within a
// game no presented frame shows an order that its restacking changed. After
// each of the player's clicks the test therefore brings the modules in front
// of their dice and presents that frame; the game's next redraw stacks the
// dice back in front, and its frame must show them so.

#include "platform/toolkit/form.h"
#include "tests/window/board_fixture.h"
#include "tests/window/game_fixture.h"
#include "tests/window/game_player.h"

namespace window::test {
namespace {

constexpr int kTurnCap = 60;
// The aiming player wins this seed's game.
constexpr std::uint64_t kWinningSeed = 3;

class WholeGameFrames : public GameTest {
  protected:
    WholeGameFrames() { writeProgramPictures(folder, Artwork::Made); }

    bool endScreenShown() const { return form->Fr_Final.Visible(); }

    // Every module picture to the front, presented as a pump presents it
    // but without letting the clock run, which would change the game.
    void modulesToTheFront() {
        for (std::int16_t p = 1; p <= form->IMG_Card.UBound(); ++p)
            form->IMG_Card(p).ZOrder(0);
        const toolkit::Region damaged = form->form().damage();
        form->form().paint(backend.surface());
        backend.present(damaged);
    }
};

TEST_F(WholeGameFrames, EveryFrameIsTheWholeWindowRepainted) {
    int frames = 0;
    int firstUnlike = 0;
    long long unlike = 0;
    backend.onPresent = [&] {
        ++frames;
        const long long n =
            backend.pixelsUnlike([&](pixman_image_t* frame) { form->form().paintWhole(frame); });
        if (n != 0 && firstUnlike == 0) firstUnlike = frames;
        unlike += n;
    };
    random = game::RandomSource(kWinningSeed);
    start();
    GamePlayer player(*form, backend, app);
    player.afterClick = [&] { modulesToTheFront(); };
    for (int turn = 0; turn < kTurnCap && !endScreenShown(); ++turn) {
        player.aim();
        player.click(form->Command1);
    }
    backend.onPresent = nullptr;
    ASSERT_TRUE(endScreenShown());
    EXPECT_EQ(form->state().Won, 1);
    EXPECT_EQ(unlike, 0) << "pixels unlike a whole repaint, from frame " << firstUnlike << " of " << frames;
    EXPECT_GT(frames, 100);
}

} // namespace
} // namespace window::test
