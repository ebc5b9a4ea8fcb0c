// Each case runs twice: "ours/<case>" through the graphics library and
// "pixman/<case>" as pixman alone does the same composite. The picture is
// card-like (opaque inside, transparent corners, soft edges), because OVER
// takes shortcuts on opaque and transparent pixels.

#include "platform/gdiplus/gdiplus.h"
#include "platform/imaging/pixel.h"
#include "testing/pixman_reference.h"
#include "testing/test_pictures.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <string>

namespace {

using namespace gdip;

// The card's size in pixels; every scene, the key colour, both paths' source rectangles and the
// opacity cases use it, so ours and pixman always composite the same picture.
constexpr int kCardWidth = 250, kCardHeight = 388;

// Built on first call and shared by every case, so making the test picture is never timed and both
// paths read identical pixels.
const testpictures::Pixels& card() {
    static const testpictures::Pixels pixels = testpictures::cardLike(kCardWidth, kCardHeight);
    return pixels;
}

// The centre lies in the card's opaque inside, so keying this colour clears every pixel there that
// shares its RGB, not only a corner.
ARGB keyColour() {
    return card().at(kCardWidth / 2, kCardHeight / 2);
}

// The premultiplied (and keyed) pixels that pixman is handed ready-made.
std::vector<std::uint32_t> preparedSource(bool key) {
    std::vector<std::uint32_t> out(card().argb.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Alpha is masked off, so a pixel matches the key on colour alone.
        bool keyed = key && (card().argb[i] & 0xFFFFFF) == (keyColour() & 0xFFFFFF);
        // A keyed pixel becomes 0, fully transparent; the others are premultiplied because pixman
        // takes premultiplied pixels.
        out[i] = keyed ? 0 : imaging::premultiply(card().argb[i]);
    }
    return out;
}

// One draw case: the zoom factor, the rotation in degrees and whether the key colour is cleared.
struct Scene {
    float zoom;
    float rotation;
    bool key;
    // The image control's composition: the card centred in an area of its
    // zoomed size, turned about the centre.
    int width() const { return static_cast<int>(std::ceil(kCardWidth * zoom)); }
    int height() const { return static_cast<int>(std::ceil(kCardHeight * zoom)); }
    // In unscaled card units about the area's centre. Zoom 0.5: width 125, (125 − 250) / 2 =
    // −62.5, nearbyint(−62.5) is −62 under round-to-even, so left = −124.5; at zoom 1 it is −125.
    double left() const { return (width() - kCardWidth) / 2.0 + std::nearbyint(-width() / 2.0); }
    double top() const { return (height() - kCardHeight) / 2.0 + std::nearbyint(-height() / 2.0); }
};

// The source is filled pixel by pixel as straight ARGB and the target made as PARGB, all before
// timing; only the draw call is inside the loop.
void oursDraw(benchmark::State& state, Scene s) {
    GpBitmap picture, target;
    GdipCreateBitmapFromScan0(kCardWidth, kCardHeight, 0, PixelFormat32bppARGB, nullptr, &picture);
    for (int y = 0; y < kCardHeight; ++y)
        for (int x = 0; x < kCardWidth; ++x)
            GdipBitmapSetPixel(picture, x, y, card().at(x, y));
    GdipCreateBitmapFromScan0(s.width(), s.height(), 0, PixelFormat32bppPARGB, nullptr, &target);
    // Left null when not keying, so the draw gets no attributes, and disposed only if it was
    // created.
    GpImageAttributes attrs{};
    if (s.key) {
        GdipCreateImageAttributes(&attrs);
        // Low and high are both the key colour, so exactly that one colour is keyed.
        GdipSetImageAttributesColorKeys(attrs, ColorAdjustType::Default, true, keyColour(), keyColour());
    }
    GpGraphics g;
    GdipGetImageGraphicsContext(target, &g);
    GdipSetInterpolationMode(g, InterpolationMode::HighQualityBicubic);
    // Each transform is appended, so a point is rotated, then moved by half the area in unscaled
    // units, then scaled: the translation becomes half the area in target pixels and the card
    // turns about the area's centre.
    GdipRotateWorldTransform(g, s.rotation, MatrixOrder::Append);
    GdipTranslateWorldTransform(g, static_cast<float>(s.width() / 2.0 / s.zoom),
                                static_cast<float>(s.height() / 2.0 / s.zoom), MatrixOrder::Append);
    GdipScaleWorldTransform(g, s.zoom, s.zoom, MatrixOrder::Append);
    for (auto _ : state) {
        // Every repetition draws onto the same target without clearing it, as pixmanDraw does.
        Status st = GdipDrawImageRectRect(g, picture, static_cast<float>(s.left()),
                                          static_cast<float>(s.top()), kCardWidth, kCardHeight, 0, 0,
                                          kCardWidth, kCardHeight, Unit::Pixel, attrs, nullptr, nullptr);
        benchmark::DoNotOptimize(st);
    }
    GdipDeleteGraphics(g);
    if (attrs) GdipDisposeImageAttributes(attrs);
    GdipDisposeImage(target);
    GdipDisposeImage(picture);
}

void pixmanDraw(benchmark::State& state, Scene s) {
    // Source and target are prepared once, outside the timed loop.
    std::vector<std::uint32_t> source = preparedSource(s.key);
    std::vector<std::uint32_t> target(static_cast<std::size_t>(s.width()) * s.height(), 0u);
    reference::Placement place =
        reference::centred(s.width(), s.height(), s.zoom, s.rotation, s.left(), s.top());
    // Only zoom 1 without rotation maps pixels 1:1; every other scene uses the filter, as ours
    // uses bicubic interpolation.
    bool filtered = !(s.zoom == 1 && s.rotation == 0);
    for (auto _ : state) {
        reference::draw(source.data(), kCardWidth, kCardHeight, target.data(), s.width(), s.height(), place,
                        filtered, 255);
        benchmark::DoNotOptimize(target.data());
    }
}

// Painting a composed (premultiplied) bitmap 1:1 through the opacity matrix.
void oursOpacity(benchmark::State& state) {
    // The bitmap wraps this vector's memory with a stride of four bytes per pixel, so the vector
    // must outlive the picture, which is disposed before the function returns.
    std::vector<std::uint32_t> composed = preparedSource(false);
    GpBitmap picture, target;
    GdipCreateBitmapFromScan0(kCardWidth, kCardHeight, kCardWidth * 4, PixelFormat32bppPARGB,
                              reinterpret_cast<std::uint8_t*>(composed.data()), &picture);
    GdipCreateBitmapFromScan0(kCardWidth, kCardHeight, 0, PixelFormat32bppPARGB, nullptr, &target);
    ColorMatrix m;
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1;
    // The diagonal is set to one and the alpha entry to 0.5, halving each pixel's alpha.
    m.m[3][3] = 0.5f;
    GpImageAttributes attrs;
    GdipCreateImageAttributes(&attrs);
    GdipSetImageAttributesColorMatrix(attrs, ColorAdjustType::Default, true, &m, &m,
                                      ColorMatrixFlags::Default);
    GpGraphics g;
    GdipGetImageGraphicsContext(target, &g);
    for (auto _ : state) {
        Status st = GdipDrawImageRectRect(g, picture, 0, 0, kCardWidth, kCardHeight, 0, 0, kCardWidth,
                                          kCardHeight, Unit::Pixel, attrs, nullptr, nullptr);
        benchmark::DoNotOptimize(st);
    }
    GdipDeleteGraphics(g);
    GdipDisposeImageAttributes(attrs);
    GdipDisposeImage(target);
    GdipDisposeImage(picture);
}

void pixmanOpacity(benchmark::State& state) {
    std::vector<std::uint32_t> source = preparedSource(false);
    std::vector<std::uint32_t> target(source.size(), 0u);
    for (auto _ : state) {
        // A default placement without filtering draws the card 1:1 at the origin.
        reference::draw(source.data(), kCardWidth, kCardHeight, target.data(), kCardWidth, kCardHeight,
                        reference::Placement{}, false, 128);
        benchmark::DoNotOptimize(target.data());
    }
}

int registerAll() {
    // Three zooms × two rotations × two key settings give 12 scenes, each registered twice, plus
    // the two opacity cases: 26 benchmarks.
    for (float zoom : {1.f, 0.75f, 0.5f})
        for (float rotation : {0.f, 15.f})
            for (bool key : {false, true}) {
                Scene s{zoom, rotation, key};
                // Zoom 0.75 with rotation 15 and the key gives "draw/zoom75/rot15/key".
                std::string name = "draw/zoom" + std::to_string(static_cast<int>(zoom * 100)) + "/rot" +
                                   std::to_string(static_cast<int>(rotation)) + (key ? "/key" : "/nokey");
                benchmark::RegisterBenchmark(("ours/" + name).c_str(), oursDraw, s)
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark(("pixman/" + name).c_str(), pixmanDraw, s)
                    ->Unit(benchmark::kMicrosecond);
            }
    benchmark::RegisterBenchmark("ours/opacity", oursOpacity)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("pixman/opacity", pixmanOpacity)->Unit(benchmark::kMicrosecond);
    return 0;
}

// A namespace-scope initializer, so every case is registered before BENCHMARK_MAIN runs them.
const int kRegistered = registerAll();

} // namespace

BENCHMARK_MAIN();
