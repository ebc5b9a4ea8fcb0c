/*
 * Checks how the control composes its picture into one image and paints it, judged by composed
 * pixels (`PixelARGB`) and by what reaches a 100 x 80 `Surface`. Placement is covered by zoom,
 * rotation, stretch and the offsets or world transform an `OwnerDraw` handler leaves behind. Also
 * covered: Opacity, the AutoRedraw cache, when a new composition is made (`OwnerDraw` counts in
 * `site.events`), and what platform refusals or handler errors leave behind. `PixelARGB` composes
 * on demand, so reading a pixel may raise `OwnerDraw` as well as painting can.
 */
#include "image_view_fixture.h"

namespace imgctl::test {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// A 50 x 40 opaque picture, its top-left 10 x 10 corner red and the rest blue,
// so that its orientation shows.
PictureRef cornerPicture() {
    // `filled` gives row-major pixels, so the corner is written at index `y * 50 + x`.
    std::vector<std::uint32_t> pixels = filled(50, 40, kBlue);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            pixels[static_cast<std::size_t>(y * 50 + x)] = kRed;
    return makeIconPicture(50, 40, pixels);
}

// The control keeps its size: an extender of another kind does not auto-size.
class Composition : public ImageViewTest {
  protected:
    // The 100 x 80 default matches the `Surface(100, 80)` used by most tests, so surface and
    // composed coordinates agree.
    explicit Composition(float w = 100, float h = 80) : ImageViewTest(w, h) {
        site.extender.standard = false;
    }
    // The composed pixel's alpha, before Opacity.
    std::uint32_t alphaAt(int x, int y) { return static_cast<std::uint32_t>(view.PixelARGB(x, y)) >> 24; }
    // The full composed ARGB, where 0 means fully transparent.
    std::uint32_t colourAt(int x, int y) { return static_cast<std::uint32_t>(view.PixelARGB(x, y)); }
};

// A pixel to sample and the ARGB it must have, 0 where the picture must not reach.
struct Probe {
    int x, y;
    std::uint32_t argb;
};

// One placement case: the control's size, zoom, rotation in degrees, whether to stretch, and the
// probes that pin where the 50 x 40 picture lands.
struct PlacementPixels {
    const char* name;
    float w, h;
    float zoom;
    float rotation;
    bool stretch;
    std::vector<Probe> probes;
};

class ComposedPixels : public testing::TestWithParam<PlacementPixels> {};

TEST_P(ComposedPixels, ShowThePictureWhereItLands) {
    const PlacementPixels& c = GetParam();
    // `TEST_P` does not derive from `Composition`, so a local subclass gives access to its
    // protected members; `TestBody` must be overridden because it is pure virtual in
    // `testing::Test`.
    struct Fixture : Composition {
        Fixture(float w, float h) : Composition(w, h) {}
        void TestBody() override {}
        using Composition::colourAt;
        using Composition::view;
    } f(c.w, c.h);
    f.view.Zoom(c.zoom);
    f.view.Rotation(c.rotation);
    f.view.Stretch(c.stretch);
    f.view.Picture(cornerPicture());
    for (const Probe& p : c.probes)
        EXPECT_EQ(f.colourAt(p.x, p.y), p.argb) << "at " << p.x << ", " << p.y;
}

// At zoom 1 the 50 x 40 picture centred in 100 x 80 covers (25, 20)-(75, 60). At zoom 0.5 it is 25
// x 20 and covers (37.5, 30)-(62.5, 50), with its red corner at (37.5, 30)-(42.5, 35). A quarter
// turn makes it 40 x 50 over (30, 15)-(70, 65). Stretching scales the 10 x 10 corner to 20 x 20.
// The two tiny zooms bracket the point where a zoom stops being drawn at 1.
INSTANTIATE_TEST_SUITE_P(
    Examples, ComposedPixels,
    testing::Values(
        PlacementPixels{
            "CentredAtZoomOne",
            100,
            80,
            1,
            0,
            false,
            {{25, 20, kRed}, {24, 20, 0}, {25, 19, 0}, {74, 59, kBlue}, {75, 59, 0}, {74, 60, 0}}},
        PlacementPixels{
            "OddSizeHalfAPixelOff",
            101,
            75,
            1,
            0,
            false,
            {{26, 17, kRed}, {25, 17, 0}, {26, 16, 0}, {75, 56, kBlue}, {76, 56, 0}, {75, 57, 0}}},
        PlacementPixels{
            "HalfZoom", 100, 80, 0.5f, 0, false, {{39, 31, kRed}, {60, 48, kBlue}, {35, 40, 0}, {65, 40, 0}}},
        PlacementPixels{
            "NegativeZoomLikeItsAbsoluteValue", 100, 80, -0.5f, 0, false, {{39, 31, kRed}, {35, 40, 0}}},
        PlacementPixels{"TinyZoomDrawsAtOne", 100, 80, 0.0001f, 0, false, {{25, 20, kRed}, {24, 20, 0}}},
        PlacementPixels{
            "ZoomJustAboveTheThresholdDrawsTiny", 100, 80, 0.00011f, 0, false, {{25, 20, 0}, {30, 30, 0}}},
        // Turned clockwise about the centre: the red corner goes top right.
        PlacementPixels{
            "QuarterTurn",
            100,
            80,
            1,
            90,
            false,
            {{66, 18, kRed}, {33, 18, kBlue}, {33, 61, kBlue}, {27, 40, 0}, {50, 12, 0}, {72, 40, 0}}},
        PlacementPixels{"StretchFillsAndIgnoresZoom", 100, 80, 3, 0, true, {{5, 5, kRed}, {60, 50, kBlue}}}),
    [](const auto& param) { return std::string(param.param.name); });

// At zoom 0.5 with no offsets the picture covers (37.5, 30)-(62.5, 50). Setting `args[1]` to 10
// and `args[2]` to 6 moves it 5 right and 3 down, half of each offset, which gives the span noted
// below.
TEST_F(Composition, OwnerDrawOffsetsMoveThePictureCentre) {
    view.Picture(cornerPicture());
    view.Zoom(0.5f);
    // Before being changed, `args[1]`, `args[3]` and `args[4]` must hold 0, 100 and 80, the
    // control's own area.
    site.handler = [](std::string_view name, toolkit::EventArgs args) {
        if (name != "OwnerDraw") return;
        EXPECT_EQ(*std::get<std::int32_t*>(args[1]), 0);
        EXPECT_EQ(*std::get<std::int32_t*>(args[3]), 100);
        EXPECT_EQ(*std::get<std::int32_t*>(args[4]), 80);
        *std::get<std::int32_t*>(args[1]) = 10;
        *std::get<std::int32_t*>(args[2]) = 6;
    };
    // The picture now covers (42.5, 33)-(67.5, 53).
    EXPECT_EQ(alphaAt(40, 40), 0u);
    // The red corner is now (42.5, 33)-(47.5, 38).
    EXPECT_EQ(colourAt(45, 35), kRed);
    EXPECT_EQ(colourAt(65, 51), kBlue);
    EXPECT_EQ(alphaAt(70, 40), 0u);
}

// The control's rotation, centring and zoom follow a transform that the
// handler leaves: its shift of 20 to the right ends up 10 further down.
TEST_F(Composition, TheTransformFollowsTheOneTheHandlerLeaves) {
    // Without the handler the 20 x 25 turned picture would cover (40, 27.5)-(60, 52.5). The
    // handler's shift is applied before the control's quarter turn and halving zoom, so 20 to the
    // right becomes 10 down.
    view.Picture(cornerPicture());
    view.Zoom(0.5f);
    view.Rotation(90);
    site.handler = [](std::string_view name, toolkit::EventArgs args) {
        if (name != "OwnerDraw") return;
        // `args[0]` carries the composing graphics handle as an int32.
        gdip::GpGraphics g{static_cast<std::uint32_t>(*std::get<std::int32_t*>(args[0]))};
        gdip::GdipTranslateWorldTransform(g, 20, 0, gdip::MatrixOrder::Append);
    };
    // The picture now covers (40, 37.5)-(60, 62.5), its red corner top right.
    EXPECT_EQ(alphaAt(50, 34), 0u);
    // The 5 x 5 red corner now spans (55, 37.5)-(60, 42.5).
    EXPECT_EQ(colourAt(57, 40), kRed);
    EXPECT_EQ(colourAt(50, 60), kBlue);
    EXPECT_EQ(alphaAt(50, 65), 0u);
}

TEST_F(Composition, StretchedOwnerDrawOffsetsMoveTheCorner) {
    view.Stretch(true);
    view.Picture(cornerPicture());
    site.handler = [](std::string_view name, toolkit::EventArgs args) {
        if (name == "OwnerDraw") {
            *std::get<std::int32_t*>(args[1]) = 20;
            *std::get<std::int32_t*>(args[2]) = 10;
        }
    };
    // Stretched, the picture starts at the offset corner (20, 10), so column 17 stays transparent.
    EXPECT_EQ(alphaAt(17, 40), 0u);
    // The 20 x 20 red corner moves with it to (20, 10)-(40, 30).
    EXPECT_EQ(colourAt(25, 15), kRed);
    EXPECT_EQ(colourAt(90, 70), kBlue);
}

TEST_F(Composition, NoClientAreaKeepsTheOwnerDrawingAndSuppressesThePicture) {
    view.Picture(cornerPicture());
    // Converted with key -1, so no attributes are made; the 1 x 1 bitmap lets the handler draw its
    // own pixel at (0, 0).
    PictureRef green = makeIconPicture(1, 1, {0xFF00FF00});
    gdip::GpBitmap dot;
    gdip::GpImageAttributes unused;
    // The 1 x 1 opaque green picture gives the handler a bitmap of its own to draw.
    Access::preparePicture(view, green, -1, dot, unused);
    site.handler = [dot](std::string_view name, toolkit::EventArgs args) {
        if (name != "OwnerDraw") return;
        // The handler draws through the graphics it is given and then zeroes `args[4]`.
        gdip::GpGraphics g{static_cast<std::uint32_t>(*std::get<std::int32_t*>(args[0]))};
        gdip::GdipDrawImageRectRect(g, dot, 0, 0, 1, 1, 0, 0, 1, 1, gdip::Unit::Pixel, {}, nullptr, nullptr);
        *std::get<std::int32_t*>(args[4]) = 0;
    };
    // The handler's green pixel survives, but the centre, where the picture would be blue, stays
    // transparent.
    EXPECT_EQ(colourAt(0, 0), 0xFF00FF00u);
    EXPECT_EQ(alphaAt(50, 40), 0u);
    // `dot` is disposed only after the reads above, because those reads run the handler that draws
    // it.
    gdip::GdipDisposeImage(dot);
}

// `args[5]` carries the picture bitmap handle.
TEST_F(Composition, OwnerDrawReceivesThePictureBitmap) {
    std::int32_t seen = -1;
    site.handler = [&](std::string_view name, toolkit::EventArgs args) {
        // Records `args[5]` from the latest `OwnerDraw`; -1 until one happens.
        if (name == "OwnerDraw") seen = *std::get<std::int32_t*>(args[5]);
    };
    // With no picture, composing still raises `OwnerDraw`, and `args[5]` is 0.
    view.PixelARGB(0, 0);
    EXPECT_EQ(seen, 0);
    view.Picture(cornerPicture());
    view.PixelARGB(0, 0, 0); // composed already: no new OwnerDraw
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {});
    // The value handed over is the control's own picture bitmap, cut to 32 bits.
    EXPECT_EQ(static_cast<std::uint32_t>(seen), Access::pictureBitmap(view).value);
}

TEST_F(Composition, OpacityHalvesAlphaWhenPaintingOnly) {
    view.Picture(cornerPicture());
    view.Opacity(0.5f);
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {});
    // 255 × 0.5 is 127.5, so a tolerance of 1 accepts either rounding. Opacity applies only to the
    // painted surface, not to the composed pixels.
    EXPECT_NEAR(static_cast<double>(surface.at(50, 40) >> 24), 128, 1);
    // (10, 10) lies outside the picture's (25, 20)-(75, 60) span.
    EXPECT_EQ(surface.at(10, 10), 0u);
    EXPECT_EQ(colourAt(50, 40), kBlue);
}

// Opacity changes while a platform call is refused: the paint must keep the attributes from the
// last successful paint.
class OpacityFaults : public Composition, public testing::WithParamInterface<const char*> {};

TEST_P(OpacityFaults, KeepThePreviousAttributes) {
    view.Picture(cornerPicture());
    view.Opacity(0.5f);
    Surface surface(100, 80);
    // This first paint at opacity 0.5 builds the attributes that the faulted paint falls back on.
    view.UserControl_Paint(surface.dc(), {});
    view.Opacity(0.25f);
    fault::Scoped refuse(GetParam());
    Surface again(100, 80);
    view.UserControl_Paint(again.dc(), {});
    // Still about 128, not the roughly 64 that 0.25 would give, and no error is recorded.
    EXPECT_NEAR(static_cast<double>(again.at(50, 40) >> 24), 128, 1);
    EXPECT_EQ(view.LastError(), "");
}

INSTANTIATE_TEST_SUITE_P(Platform, OpacityFaults,
                         testing::Values("gdip.GdipCreateImageAttributes",
                                         "gdip.GdipSetImageAttributesColorMatrix"));

// Repeated paints reuse one composition; changing a property such as Rotation invalidates it so
// the next paint composes once more.
TEST_F(Composition, ComposesOncePerInvalidation) {
    view.Picture(cornerPicture());
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {});
    view.UserControl_Paint(surface.dc(), {});
    EXPECT_EQ(std::count(site.events.begin(), site.events.end(), "OwnerDraw"), 1);
    view.Rotation(10);
    view.UserControl_Paint(surface.dc(), {});
    view.UserControl_Paint(surface.dc(), {});
    EXPECT_EQ(std::count(site.events.begin(), site.events.end(), "OwnerDraw"), 2);
    // A 10 degree turn still leaves the centre blue.
    EXPECT_EQ(surface.at(50, 40), kBlue);
}

// `Repaint` is ignored until the control has painted once. After that it composes again and asks
// the site for one repaint.
TEST_F(Composition, RepaintBeforeTheFirstPaintDoesNothing) {
    view.Repaint();
    EXPECT_TRUE(site.events.empty());
    EXPECT_EQ(site.repaintRequests, 0);
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {});
    view.Repaint();
    EXPECT_EQ(std::count(site.events.begin(), site.events.end(), "OwnerDraw"), 2);
    EXPECT_EQ(site.repaintRequests, 1);
    EXPECT_TRUE(Access::prepared(view));
}

// `compositions` is the expected `OwnerDraw` count: 2 when the second paint composes again, 1 when
// it paints from the AutoRedraw cache.
struct StaleCase {
    const char* name;
    bool resize; // else hide
    bool autoRedraw;
    long compositions; // after a paint, the change and another paint
};

class AfterHideOrResize : public Composition, public testing::WithParamInterface<StaleCase> {};

// Both make the composition stale, but Hide leaves the cache alone: with
// AutoRedraw on the cached image is painted until the next invalidation.
TEST_P(AfterHideOrResize, TheNextPaintComposesAgainUnlessACacheIsKept) {
    view.Picture(cornerPicture());
    view.AutoRedraw(GetParam().autoRedraw);
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {});
    if (GetParam().resize) {
        // Only the width changes, to 90, so the new composition's width shows it was made for the
        // resized control.
        site.pixelWidth = 90;
        view.UserControl_Resize();
        EXPECT_FALSE(Access::cache(view));
    } else {
        view.UserControl_Hide();
    }
    EXPECT_FALSE(Access::prepared(view));
    Surface again(100, 80);
    view.UserControl_Paint(again.dc(), {});
    EXPECT_EQ(std::count(site.events.begin(), site.events.end(), "OwnerDraw"), GetParam().compositions);
    EXPECT_EQ(widthOf(Access::composed(view)), site.pixelWidth);
    // In the 90-wide case the picture is centred on column 45 and covers columns 20 to 70, so the
    // middle column is blue either way.
    EXPECT_EQ(again.at(static_cast<int>(site.pixelWidth) / 2, 40), kBlue);
}

INSTANTIATE_TEST_SUITE_P(Cases, AfterHideOrResize,
                         testing::Values(StaleCase{"HideDirect", false, false, 2},
                                         StaleCase{"HideAutoRedraw", false, true, 1},
                                         StaleCase{"ResizeAutoRedraw", true, true, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

// With no picture, a running control draws nothing. In design mode (`userMode` false) it draws one
// outline box, whose first four values are the inclusive last-pixel edges (0, 0)-(99, 79).
TEST_F(Composition, WithoutAPictureARunningControlShowsNothingAndADesignedOneItsOutline) {
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {});
    EXPECT_TRUE(site.boxes.empty());
    EXPECT_EQ(surface.at(50, 40), 0u);

    site.userMode = false;
    // Changes a property so the next paint does not reuse the previous result.
    view.Rotation(1);
    view.UserControl_Paint(surface.dc(), {});
    ASSERT_EQ(site.boxes.size(), 1u);
    EXPECT_EQ(site.boxes[0], (std::array<float, 5>{0, 0, 99, 79, 0}));
    EXPECT_FALSE(Access::composed(view));
}

TEST_F(Composition, AFailedCompositionKeepsThePreviousOne) {
    view.Picture(cornerPicture());
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {});
    gdip::GpBitmap before = Access::composed(view);
    // Rotation invalidates the composition. With bitmap creation refused, the paint shows the
    // previous one: blue centre, transparent (10, 10), and the same `composed` handle.
    view.Rotation(45);
    {
        fault::Scoped refuse("gdip.GdipCreateBitmapFromScan0");
        Surface again(100, 80);
        view.UserControl_Paint(again.dc(), {});
        EXPECT_EQ(again.at(50, 40), kBlue);
        EXPECT_EQ(again.at(10, 10), 0u);
    }
    EXPECT_EQ(Access::composed(view), before);
    // A refused platform call is not recorded in `LastError`.
    EXPECT_EQ(view.LastError(), "");
}

// Unlike a platform refusal, an arithmetic failure during composing is recorded. The paint still
// shows the previous composition, and no outline box is drawn.
TEST_F(Composition, AnErrorInACompositionIsRecordedAndKeepsThePreviousOne) {
    view.Picture(cornerPicture());
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {});
    gdip::GpBitmap before = Access::composed(view);
    site.handler = [](std::string_view name, toolkit::EventArgs args) {
        // `INT32_MIN` in `args[1]` is what produces the "Overflow" error.
        if (name == "OwnerDraw") *std::get<std::int32_t*>(args[1]) = INT32_MIN;
    };
    view.Rotation(45);
    Surface again(100, 80);
    view.UserControl_Paint(again.dc(), {});
    EXPECT_EQ(view.LastError(), "Overflow");
    EXPECT_EQ(Access::composed(view), before);
    EXPECT_EQ(again.at(50, 40), kBlue);
    EXPECT_TRUE(site.boxes.empty());
}

// With AutoRedraw, the paint renders into a cache bitmap, and later paints reuse that same bitmap
// until a property change drops it.
TEST_F(Composition, AutoRedrawPaintsFromTheCache) {
    view.Picture(cornerPicture());
    view.AutoRedraw(true);
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {});
    gdi::HBITMAP cache = Access::cache(view);
    ASSERT_TRUE(cache);
    EXPECT_EQ(surface.at(50, 40), kBlue);
    Surface again(100, 80);
    view.UserControl_Paint(again.dc(), {});
    EXPECT_EQ(Access::cache(view), cache);
    // The second paint, from the cache, still shows the red corner at (25, 20).
    EXPECT_EQ(again.at(25, 20), kRed);
    view.Rotation(5);
    EXPECT_FALSE(Access::cache(view));
}

// The handler runs while the cache is being rendered. It grabs the cache, then changes Rotation,
// which drops the cache partway through rendering.
TEST_F(Composition, ACacheDroppedWhileItIsRenderedIsNotLost) {
    view.AutoRedraw(true);
    gdi::HBITMAP rendered;
    site.handler = [&](std::string_view name, toolkit::EventArgs) {
        // `rendered` starts as a null handle, so the handler acts only on the first `OwnerDraw`.
        if (name == "OwnerDraw" && !rendered) {
            rendered = Access::cache(view);
            view.Rotation(view.Rotation() + 1);
        }
    };
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {});
    ASSERT_TRUE(rendered);
    EXPECT_FALSE(Access::cache(view));
    gdi::BitmapDescription description;
    // The grabbed handle no longer describes a bitmap, so the dropped cache was deleted by the
    // time Paint returned.
    EXPECT_FALSE(gdi::GetObject(rendered, &description));
}

TEST_F(Composition, AFailedRenderingInPaintDropsTheCacheAndDrawsTheBox) {
    view.Picture(cornerPicture());
    view.AutoRedraw(true);
    Surface surface(100, 80);
    // Refusing the GDI+ graphics for the cache makes the paint drop the cache and draw the outline
    // box instead.
    fault::Scoped refuse("gdip.GdipCreateFromHDC");
    view.UserControl_Paint(surface.dc(), {});
    EXPECT_FALSE(Access::cache(view));
    EXPECT_EQ(site.boxes.size(), 1u);
}

// The same refusal inside `Refresh` keeps the cache. The later paint draws from it rather than
// composing again: no box, and a transparent centre where a fresh composition would be blue.
TEST_F(Composition, AFailedRenderingInRefreshKeepsTheCacheForThePaint) {
    view.Picture(cornerPicture());
    view.AutoRedraw(true);
    {
        fault::Scoped refuse("gdip.GdipCreateFromHDC");
        view.Refresh();
    }
    EXPECT_TRUE(Access::cache(view));
    // One repaint request each from setting Picture, setting AutoRedraw and calling `Refresh`,
    // even though the render failed.
    EXPECT_EQ(site.repaintRequests, 3); // Picture, AutoRedraw, Refresh
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {});
    EXPECT_TRUE(site.boxes.empty());
    EXPECT_EQ(surface.at(50, 40), 0u);
}

class RefreshFaults : public Composition, public testing::WithParamInterface<const char*> {};

TEST_P(RefreshFaults, RequestNoRepaint) {
    view.AutoRedraw(true);
    // Clears the request made by the AutoRedraw setter, so only `Refresh` is counted.
    site.repaintRequests = 0;
    fault::Scoped refuse(GetParam());
    view.Refresh();
    EXPECT_EQ(site.repaintRequests, 0);
    EXPECT_FALSE(Access::cache(view));
}

INSTANTIATE_TEST_SUITE_P(Platform, RefreshFaults,
                         testing::Values("gdi.CreateCompatibleDC", "gdi.CreateDIBSection"));

// A platform call to refuse during paint, and whether AutoRedraw is on; the `gdi` calls belong to
// the cache path and are paired with AutoRedraw true.
struct PaintFault {
    const char* fault;
    bool autoRedraw;
};

class PaintFaults : public Composition, public testing::WithParamInterface<PaintFault> {};

TEST_P(PaintFaults, DrawTheBoxAndRecordNothing) {
    view.Picture(cornerPicture());
    view.AutoRedraw(GetParam().autoRedraw);
    Surface surface(100, 80);
    fault::Scoped refuse(GetParam().fault);
    view.UserControl_Paint(surface.dc(), {});
    EXPECT_EQ(site.boxes.size(), 1u);
    EXPECT_FALSE(Access::cache(view));
    EXPECT_EQ(view.LastError(), "");
}

INSTANTIATE_TEST_SUITE_P(Platform, PaintFaults,
                         testing::Values(PaintFault{"gdip.GdipCreateBitmapFromScan0", false},
                                         PaintFault{"gdip.GdipGetImageGraphicsContext", false},
                                         PaintFault{"gdip.GdipSetInterpolationMode", false},
                                         PaintFault{"gdip.GdipGetImageDimension", false},
                                         PaintFault{"gdip.GdipRotateWorldTransform", false},
                                         PaintFault{"gdip.GdipTranslateWorldTransform", false},
                                         PaintFault{"gdip.GdipScaleWorldTransform", false},
                                         PaintFault{"gdip.GdipDrawImageRectRect", false},
                                         PaintFault{"gdi.CreateCompatibleDC", true},
                                         PaintFault{"gdi.CreateDIBSection", true},
                                         PaintFault{"gdi.AlphaBlend", true}),
                         [](const auto& param) {
                             // gtest parameter names allow only letters, digits and underscores,
                             // so the dots are replaced.
                             std::string n = param.param.fault;
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

} // namespace
} // namespace imgctl::test
