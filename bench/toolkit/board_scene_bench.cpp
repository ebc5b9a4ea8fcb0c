// Repainting a board-like scene headless: a 2160 x 1080 background, about 60
// controls, 16 of them labels and 26 moving 40 x 40 pictures.
//
// "ours/board_tick" is a tick in which ten pictures move and "full/board_tick"
// a full repaint of the same scene; scripts/bench_ratio.py compares the pair
// with its goal. Counters: `pixels` is what a tick repainted; for the moving
// tick `union` is the area of the moved pictures' old and new rectangles.

#include "platform/backend/headless/headless_backend.h"
#include "platform/toolkit/app.h"
#include "platform/toolkit/command_button.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/line.h"
#include "platform/toolkit/load_picture.h"
#include "platform/toolkit/shape.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace toolkit;

// Returns premultiplied pixels: red and green are scaled by alpha, so no channel exceeds it. With
// alpha, a runs from 128 at the left column to 255 at the right (40 wide: x = 39 gives 128 + 127);
// without it, 255 everywhere.
PictureRef gradient(int w, int h, std::uint32_t seed, bool alpha) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = alpha ? static_cast<std::uint32_t>(128 + (x * 127) / std::max(1, w - 1)) : 255;
            // Since x < w, (x + seed) × 255 / (w + seed) stays below 256, so each channel fits its
            // byte.
            std::uint32_t r = ((x + seed) * 255 / (w + seed)) * a / 255;
            std::uint32_t g = ((y + seed) * 255 / (h + seed)) * a / 255;
            std::uint32_t b = (seed * 37 % 256) * a / 255;
            pixels[static_cast<std::size_t>(y) * w + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    // The stride is four bytes per pixel.
    return createPicture(w, h, pixels.data(), w * 4);
}

struct BoardScene {
    // The background, 2160 × 1080, is larger than this screen, so part of it lies outside.
    headless::HeadlessBackend backend{1920, 1049};
    App app{backend};
    Form form{app};
    std::vector<Image*> dice;

    BoardScene() {
        form.BackColor(0x404040);
        form.Picture(gradient(2160, 1080, 3, false));
        // Six card pictures, 188 × 291, placed 200 pixels apart.
        for (int i = 0; i < 6; ++i) {
            Image& card = form.add<Image>("IMG_Card");
            card.Picture(gradient(188, 291, static_cast<std::uint32_t>(i), true));
            card.Move(20.0f + i * 200, 55, 188, 291);
        }
        // Sixteen transparent labels stacked 27 pixels apart, so the background shows through
        // their text.
        for (int i = 0; i < 16; ++i) {
            Label& l = form.add<Label>("Log");
            l.BackStyle(vbTransparent);
            l.ForeColor(0xE0E0E0);
            l.Font({"Inter Medium", 12, false});
            l.Move(1414, 595.0f + i * 27, 491, 26);
            l.Caption("Модуль " + std::to_string(i + 1) + " наносит 2 урона");
        }
        PictureRef face = gradient(40, 40, 9, true);
        // All 26 dice share one picture, in two rows of 13, 45 pixels apart; kept in order so
        // moveDice moves the first `count`.
        for (int i = 0; i < 26; ++i) {
            Image& die = form.add<Image>("LB_Cub");
            die.Picture(face);
            die.Move(100.0f + (i % 13) * 45, 535.0f + (i / 13) * 60, 40, 40);
            dice.push_back(&die);
        }
        for (int i = 0; i < 3; ++i) {
            Line& line = form.add<Line>("Line1");
            line.X1(370);
            line.X2(950);
            line.Y1(605.0f + i * 70);
            line.Y2(605.0f + i * 70);
            line.BorderWidth(2);
            line.BorderColor(0x00C000);
        }
        Shape& frame = form.add<Shape>("ShShield");
        frame.Move(1135, 595, 146, 181);
        frame.BorderColor(0x00FFFF);
        frame.BorderWidth(2);
        // Covers nearly the whole board but stays hidden.
        Shape& hatch = form.add<Shape>("Sh_final");
        hatch.Move(0, 0, 1900, 1000);
        hatch.FillStyle(vbDiagonalCross);
        hatch.Visible(false);
        for (int i = 0; i < 4; ++i) {
            CommandButton& b = form.add<CommandButton>("CMD");
            b.Move(375.0f + i * 150, 620, 85, 47);
            b.BackColor(0x00C0C0);
            b.Caption(i == 0 ? "Ход" : "");
        }
        Image& shield = form.add<Image>("IMG_Shield");
        shield.Picture(gradient(146, 182, 5, true));
        shield.Move(1135, 595, 146, 182);
    }

    // Moves `count` pictures by a few pixels and returns the area of their
    // old and new rectangles.
    long long moveDice(int count, int step) {
        // The region counts overlap once: a 40 × 40 rectangle moved by (3, 1) gives 3200 − 37 × 39
        // = 1757; the first ten dice lie 45 pixels apart in one row, so their areas add up.
        Region moved;
        for (int i = 0; i < count; ++i) {
            Image& die = *dice[static_cast<std::size_t>(i)];
            moved.add(die.surfaceRect());
            // In C++, 3 % 2 is 1 and −3 % 2 is −1, so a die moves diagonally by (3, 1) and back.
            die.Move(die.Left() + static_cast<float>(step), die.Top() + static_cast<float>(step % 2),
                     die.Width(), die.Height());
            moved.add(die.surfaceRect());
        }
        return moved.area();
    }

    void fullRepaint() {
        // Marks the whole form invalid; DoEvents then paints it.
        form.invalidateAll();
        app.DoEvents();
    }
};

void BM_IdleTick(benchmark::State& state) {
    BoardScene scene;
    // The first frame is painted before timing, so the loop counts only ticks with nothing
    // changed.
    scene.app.DoEvents();
    long long before = scene.backend.presentedPixels();
    for (auto _ : state)
        scene.app.DoEvents();
    long long painted = scene.backend.presentedPixels() - before;
    state.counters["pixels"] = static_cast<double>(painted) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleTick);

void BM_TickTenPicturesMove(benchmark::State& state) {
    BoardScene scene;
    scene.app.DoEvents();
    long long painted = 0;
    long long unionArea = 0;
    // The step changes sign every tick, so the dice return to their places every two ticks.
    int step = 3;
    for (auto _ : state) {
        unionArea += scene.moveDice(10, step);
        step = -step;
        scene.app.DoEvents();
        painted += scene.form.lastPaint().pixels;
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["pixels"] = static_cast<double>(painted) / n;
    state.counters["union"] = static_cast<double>(unionArea) / n;
    // Near 1 when a tick repaints little beyond the moved rectangles.
    state.counters["pixels_over_union"] = static_cast<double>(painted) / static_cast<double>(unionArea);
}
BENCHMARK(BM_TickTenPicturesMove)->Name("ours/board_tick");

void BM_FullRepaint(benchmark::State& state) {
    BoardScene scene;
    scene.app.DoEvents();
    for (auto _ : state)
        scene.fullRepaint();
    // Every repaint covers the same scene, so the last one's count stands for each.
    state.counters["pixels"] = static_cast<double>(scene.form.lastPaint().pixels);
}
BENCHMARK(BM_FullRepaint)->Name("full/board_tick");

void BM_FirstFullPaint(benchmark::State& state) {
    // Text is rendered at a label's first paint; fonts stay open for the
    // process, as they do in the program after its first paint.
    for (auto _ : state) {
        // Building and destroying the scene are paused; only the first paint, which renders the
        // labels' text, is timed.
        state.PauseTiming();
        auto board = std::make_unique<BoardScene>();
        state.ResumeTiming();
        board->app.DoEvents();
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFullPaint)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
