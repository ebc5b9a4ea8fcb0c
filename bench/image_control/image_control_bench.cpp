// A 250 x 388 card at zoom 0.75 on a headless form, as the game shows its
// module pictures: "ours/paint" paints the composed control onto a 1920 x 1080
// surface and "pixman/paint" does one OVER of the same pixels there;
// "ours/compose" composes the control anew and "pixman/compose" draws the
// card through the same transform and filter directly.

#include "image_control/image_view.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/gdi/gdi.h"
#include "platform/imaging/pixel.h"
#include "platform/toolkit/app.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/hosted_control.h"
#include "testing/pixman_reference.h"
#include "testing/test_pictures.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace {

constexpr int kCardWidth = 250, kCardHeight = 388;
constexpr float kZoom = 0.75f;
constexpr int kSurfaceWidth = 1920, kSurfaceHeight = 1080;
constexpr int kLeft = 100, kTop = 100;

const testpictures::Pixels& card() {
    static const testpictures::Pixels pixels = testpictures::cardLike(kCardWidth, kCardHeight);
    return pixels;
}

// One card control on a form, composed once.
struct Scene {
    // The members are constructed in declaration order, so backend exists before app takes it and
    // app before form.
    Scene() : backend(kSurfaceWidth, kSurfaceHeight), app(backend), form(app) {
        // Registered before addUserControl names its class.
        imgctl::registerImageView();
        host = form.addUserControl("Card", imgctl::kImageViewClassName);
        view = host->as<imgctl::ImageView>();
        imgctl::ByteArray png(testpictures::encodePng(card()));
        view->Zoom(kZoom);
        view->Picture(view->GdipLoadPictureArray(png));
        // The control's size, rounded, is the rectangle paint() covers and composed() reads.
        width = static_cast<int>(std::lround(host->Width()));
        height = static_cast<int>(std::lround(host->Height()));
        // pixman allocates the surface's pixels itself, with a stride of four bytes per pixel.
        surface.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, kSurfaceWidth, kSurfaceHeight, nullptr,
                                               kSurfaceWidth * 4));
        // kLeft and kTop match the translation pixmanPaint gives its placement, so both paint at
        // the same spot.
        dc = gdi::CreateSurfaceDC(surface.get(), kLeft, kTop, gdi::RECT{0, 0, kSurfaceWidth, kSurfaceHeight});
        // The first paint happens here, outside every timed loop.
        paint();
    }
    // The DC is deleted in the body, before surface's destruction unreferences the image.
    ~Scene() { gdi::DeleteDC(dc); }

    void paint() { view->UserControl_Paint(dc, {0, 0, width, height}); }

    // The composed pixels, premultiplied, as pixman takes them.
    std::vector<std::uint32_t> composed() {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(imaging::premultiply(static_cast<std::uint32_t>(view->PixelARGB(x, y))));
        return out;
    }

    headless::HeadlessBackend backend;
    toolkit::App app;
    toolkit::Form form;
    toolkit::HostedControl* host = nullptr;
    imgctl::ImageView* view = nullptr;
    int width = 0, height = 0;
    std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)> surface{nullptr, &pixman_image_unref};
    gdi::HDC dc;
};

// Built on first use by whichever case runs first, then shared by all four and kept until exit.
Scene& scene() {
    static Scene s;
    return s;
}

void oursPaint(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state)
        s.paint();
}

void pixmanPaint(benchmark::State& state) {
    Scene& s = scene();
    std::vector<std::uint32_t> pixels = s.composed();
    // Draws straight into the surface's memory, the same buffer ours paints onto.
    auto* target = reinterpret_cast<std::uint32_t*>(pixman_image_get_data(s.surface.get()));
    // Unscaled, unrotated and offset by kLeft, kTop; drawn without filtering, it is one OVER of
    // the composed pixels.
    reference::Placement at{1, 0, 0, 1, kLeft, kTop};
    for (auto _ : state)
        reference::draw(pixels.data(), s.width, s.height, target, kSurfaceWidth, kSurfaceHeight, at, false,
                        255);
}

void oursCompose(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state)
        s.view->Repaint();
}

void pixmanCompose(benchmark::State& state) {
    Scene& s = scene();
    std::vector<std::uint32_t> source;
    for (std::uint32_t p : card().argb)
        source.push_back(imaging::premultiply(p));
    // Centred in the control, as composition places it.
    double left = (s.width - kCardWidth) / 2.0 + std::nearbyint(-s.width / 2.0);
    double top = (s.height - kCardHeight) / 2.0 + std::nearbyint(-s.height / 2.0);
    reference::Placement at = reference::centred(s.width, s.height, kZoom, 0, left, top);
    for (auto _ : state) {
        // A fresh zeroed target each repetition, so every draw lands on transparent pixels; its
        // allocation is timed too.
        std::vector<std::uint32_t> target(static_cast<std::size_t>(s.width * s.height), 0);
        reference::draw(source.data(), kCardWidth, kCardHeight, target.data(), s.width, s.height, at, true,
                        255);
        benchmark::DoNotOptimize(target.data());
    }
}

BENCHMARK(oursPaint)->Name("ours/paint");
BENCHMARK(pixmanPaint)->Name("pixman/paint");
BENCHMARK(oursCompose)->Name("ours/compose");
BENCHMARK(pixmanCompose)->Name("pixman/compose");

} // namespace

BENCHMARK_MAIN();
