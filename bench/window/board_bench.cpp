// The game window's board, headless, on the real Form1 with pictures of the
// window's sizes. Run with scripts/bench_ratio.py, which pairs each "ours/"
// case with its reference in the same run:
//   redraw_after_action  ShowBoard after a die moved, with the repaint it
//                        causes, beside one memcpy of a 1920 x 1080 frame
//   redraw_zoom_change   the same when the row's zoom changes, so every module
//                        picture is composed again, beside the same memcpy
//   glide_tick           one tick with every die and life die moving and its
//                        repaint, beside a full repaint of the same window;
//                        its `pixels` counter is what one tick painted,
//                        48490, the area its goal in bench_ratio.py rests on
// "idle/tick_nothing_gliding" is a tick with nothing to move: seven life dice
// resting short of targets between twips; its `pixels` counter is what it
// painted, its `reads` counter the glide targets it read from tags.

#include "game/row.h"
#include "image_control/image_view.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/toolkit/app.h"
#include "platform/toolkit/load_picture.h"
#include "window/form1.h"
#include "window/glide_target.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using window::Form1;

toolkit::PictureRef picture(int w, int h, std::uint32_t seed) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t r = (x * 255 / w + seed * 40) & 0xFF;
            const std::uint32_t g = (y * 255 / h + seed * 90) & 0xFF;
            pixels[static_cast<std::size_t>(y) * w + x] =
                0xFF000000u | (r << 16) | (g << 8) | (seed * 25 & 0xFF);
        }
    return toolkit::createPicture(w, h, pixels.data(), w * 4);
}

// A started game of ten dice and a row of `modules`, the glide timer stopped
// so that only the benchmark ticks.
struct Board {
    headless::HeadlessBackend backend{1920, 1049};
    toolkit::App app{backend};
    game::RandomSource random{11};
    Form1 window{app, random, "/nonexistent"};

    explicit Board(int modules) {
        window.Timer1.Enabled(false);
        window.form().Picture(picture(2160, 1080, 1));
        window.IMG_Shield.Picture(picture(146, 182, 5));
        window.Image1.Picture(picture(250, 103, 6));
        window.Image2.Picture(picture(125, 182, 7));
        window.PictureClip1.Picture(picture(240, 40, 3));
        window.PictureClip2.Picture(picture(240, 40, 4));
        window.loadDeckAndBackdrop();
        Form1::view(window.IMG_Card(0)).Picture(picture(250, 388, 2));
        window.createArrays();
        window.layOutLog();
        window.fitBackdrop();
        for (std::int16_t k = 1; k <= game::kCardTotal; ++k)
            Form1::view(window.I_Card(k)).Picture(picture(250, 388, static_cast<std::uint32_t>(k)));

        game::GameState& s = window.state();
        game::setStartCounters(s);
        s.CardWidth = window.IMG_Card(0).Width();
        s.ShieldMax = game::kShieldDice;
        s.Rerolls = 3;
        s.Corrects = 3;
        s.CubCount = game::kDiceTotal;
        const std::int16_t deck[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 3};
        for (int i = 1; i <= s.CardCount; ++i) {
            s.Deck[i] = deck[i - 1];
            s.Cards[i].Slots = 2;
            s.Cards[i].MaxLife = 4;
        }
        s.Cards[3].Slots = 2;
        s.Cards[3].MaxLife = 4;
        for (int i = 0; i < modules; ++i)
            game::DealCard(s);
        for (int d = 1; d <= game::kDiceTotal; ++d)
            s.CubValue[d] = static_cast<std::int16_t>(1 + (d - 1) % 6);
        window.Dtext("AI угрожает миру! Пора с ним разобраться!", game::kWhite);
        window.ShowBoard();
        settle();
    }

    void settle() {
        for (int i = 0; i < 300; ++i)
            window.Timer1_Timer();
        repaint();
    }

    void repaint() { app.DoEvents(); }
};

// One 1920 x 1080 frame of 32-bit pixels.
struct Frame {
    std::vector<std::uint32_t> from = std::vector<std::uint32_t>(1920 * 1080, 0x404040);
    std::vector<std::uint32_t> to = std::vector<std::uint32_t>(1920 * 1080);
};

void frameCopy(benchmark::State& state) {
    Frame frame;
    for (auto _ : state) {
        std::memcpy(frame.to.data(), frame.from.data(), frame.from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(frame.to.data());
        benchmark::ClobberMemory();
    }
}

void oursRedrawAfterAction(benchmark::State& state) {
    Board board(3);
    game::GameState& s = board.window.state();
    bool onModule = false;
    long long painted = 0;
    for (auto _ : state) {
        // Die 1 laid on module 1, or taken back to the pool.
        onModule = !onModule;
        s.CubPlace[1] = onModule ? 1 : game::kPlaceInPool;
        s.CardCub[1][1][1] = onModule ? 1 : 0;
        board.window.ShowBoard();
        board.repaint();
        painted += board.window.form().lastPaint().pixels;
    }
    state.counters["pixels"] = static_cast<double>(painted) / static_cast<double>(state.iterations());
}

void oursRedrawZoomChange(benchmark::State& state) {
    Board board(6);
    game::GameState& s = board.window.state();
    const std::int16_t seventh = s.Deck[7];
    s.Cards[seventh].Life = 4;
    bool seven = false;
    for (auto _ : state) {
        // A seventh module shrinks the row to 0.75, its loss widens it again.
        seven = !seven;
        s.ActiveCard[7] = seven ? seventh : 0;
        s.DeckPos = seven ? 8 : 7;
        board.window.ShowBoard();
        board.repaint();
    }
}

// Every die and life die is sent 100 pixels one way and then back, so that
// each tick moves every one of them by 20 pixels.
struct Swing {
    std::vector<toolkit::Image*> controls;
    std::vector<std::string> out;
    std::vector<std::string> back;
    bool outward = true;

    explicit Swing(Form1& window) {
        for (std::int16_t p = 1; p <= 10; ++p)
            controls.push_back(&window.imgCub(p));
        for (std::int16_t d = 1; d <= game::kDiceTotal; ++d)
            controls.push_back(&window.LB_Cub(d));
        for (toolkit::Image* c : controls) {
            out.push_back(window::glideTargetText(c->Left() + 100, c->Top() + 50));
            back.push_back(window::glideTargetText(c->Left() + 20 - 100, c->Top() + 10 - 50));
        }
    }

    void aim() {
        for (std::size_t i = 0; i < controls.size(); ++i)
            controls[i]->Tag(outward ? out[i] : back[i]);
        outward = !outward;
    }
};

void oursGlideTick(benchmark::State& state) {
    Board board(10);
    Swing swing(board.window);
    long long painted = 0;
    for (auto _ : state) {
        swing.aim();
        board.window.Timer1_Timer();
        board.repaint();
        painted += board.window.form().lastPaint().pixels;
    }
    state.counters["pixels"] = static_cast<double>(painted) / static_cast<double>(state.iterations());
}

void fullRepaintGlideTick(benchmark::State& state) {
    Board board(10);
    for (auto _ : state) {
        board.window.form().invalidateAll();
        board.repaint();
    }
    state.counters["pixels"] = static_cast<double>(board.window.form().lastPaint().pixels);
}

void idleTick(benchmark::State& state) {
    Board board(7);
    const long long before = board.backend.presentedPixels();
    const std::uint64_t readBefore = board.window.glideTargetReads();
    for (auto _ : state) {
        board.window.Timer1_Timer();
        board.repaint();
    }
    const auto perTick = [&](double total) { return total / static_cast<double>(state.iterations()); };
    state.counters["pixels"] = perTick(static_cast<double>(board.backend.presentedPixels() - before));
    state.counters["reads"] = perTick(static_cast<double>(board.window.glideTargetReads() - readBefore));
}

BENCHMARK(oursRedrawAfterAction)->Name("ours/redraw_after_action")->Unit(benchmark::kMicrosecond);
BENCHMARK(frameCopy)->Name("memcpy/redraw_after_action")->Unit(benchmark::kMicrosecond);
BENCHMARK(oursRedrawZoomChange)->Name("ours/redraw_zoom_change")->Unit(benchmark::kMicrosecond);
BENCHMARK(frameCopy)->Name("memcpy/redraw_zoom_change")->Unit(benchmark::kMicrosecond);
// A full repaint takes twenty times a tick, so a repetition of it holds few
// iterations: the pair takes more repetitions than the rest, so that its
// medians settle on a busy machine.
constexpr int kGlideRepetitions = 15;
BENCHMARK(oursGlideTick)
    ->Name("ours/glide_tick")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kGlideRepetitions);
BENCHMARK(fullRepaintGlideTick)
    ->Name("full_repaint/glide_tick")
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kGlideRepetitions);
BENCHMARK(idleTick)->Name("idle/tick_nothing_gliding")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
