/*
 * Tests GdipUpdateLayeredWindow against windows registered with the gdi fake. The fixture makes a
 * window and a control showing a small red icon, and compose() builds the composed bitmap before
 * each update. The checks read back the window's last layered update: its position, size, flags,
 * blend and pixels. Parameterised suites map opacities to constant alpha and refuse platform calls
 * one at a time. The paint tests show which windows painting pushes the picture to.
 */
#include "image_view_fixture.h"

namespace imgctl::test {
namespace {

class Layered : public ImageViewTest {
  protected:
    // The client area matches the control's default 100 x 80 pixels, and the window sits at (30,
    // 40) so position checks can tell it apart from the origin.
    Layered() {
        gdi::WindowInfo info;
        info.origin = {30, 40};
        info.clientSize = {100, 80};
        window = gdi::registerWindow(info);
        site.extender.standard = false;
        view.Picture(makeIconPicture(2, 2, filled(2, 2, 0xFFFF0000)));
    }
    ~Layered() override { gdi::unregisterWindow(window); }
    // Reading a pixel builds the composed bitmap as a side effect; the update needs that bitmap,
    // as the first test shows.
    void compose() { view.PixelARGB(0, 0); }

    gdi::HWND window;
};

TEST_F(Layered, ANeverComposedControlFailsButTheWindowIsLayeredAnyway) {
    EXPECT_FALSE(view.GdipUpdateLayeredWindow(window));
    // The layered style is written before the missing composition is noticed, so it survives the
    // failure.
    EXPECT_TRUE(gdi::GetWindowLongA(window, gdi::GWL_EXSTYLE) & gdi::WS_EX_LAYERED);
    EXPECT_FALSE(gdi::lastLayeredUpdate(window));
}

TEST_F(Layered, ShowsTheComposedBitmapAtTheClientRectangle) {
    compose();
    ASSERT_TRUE(view.GdipUpdateLayeredWindow(window));
    auto update = gdi::lastLayeredUpdate(window);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->position, (gdi::POINT{30, 40}));
    EXPECT_EQ(update->size, (gdi::SIZE{100, 80}));
    EXPECT_EQ(update->flags, gdi::ULW_ALPHA);
    EXPECT_EQ(update->key, 0u);
    EXPECT_EQ(update->blend, (gdi::BlendFunction{0, 0, 255, 1}));
    // 8000 = 100 × 80, one value per client pixel. Index 40 × 100 + 50 is column 50 of row 40, the
    // middle of the client area.
    ASSERT_EQ(update->pixels.size(), 8000u);
    EXPECT_EQ(update->pixels[40 * 100 + 50], 0xFFFF0000u);
}

TEST_F(Layered, AChildWindowIsPlacedInItsParentsCoordinates) {
    gdi::WindowInfo info;
    info.parent = window;
    info.origin = {5, 6};
    info.clientSize = {100, 80};
    gdi::HWND child = gdi::registerWindow(info);
    compose();
    ASSERT_TRUE(view.GdipUpdateLayeredWindow(child));
    EXPECT_EQ(gdi::lastLayeredUpdate(child)->position, (gdi::POINT{5, 6}));
    gdi::unregisterWindow(child);
}

TEST_F(Layered, AWindowAlreadyLayeredHasItsStyleLeftUnwritten) {
    gdi::SetWindowLongA(window, gdi::GWL_EXSTYLE, gdi::WS_EX_LAYERED);
    compose();
    // A write of the style spends the one refusal; the test's own write
    // after the call meets it only when the method wrote nothing.
    fault::Scoped refuseOnce("gdi.SetWindowLongA", 1);
    EXPECT_TRUE(view.GdipUpdateLayeredWindow(window));
    EXPECT_EQ(gdi::SetWindowLongA(window, gdi::GWL_EXSTYLE, gdi::WS_EX_LAYERED), 0);
}

class LayeredOpacity : public Layered, public testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(LayeredOpacity, BecomesTheConstantAlpha) {
    view.Opacity(GetParam().first);
    compose();
    ASSERT_TRUE(view.GdipUpdateLayeredWindow(window));
    EXPECT_EQ(gdi::lastLayeredUpdate(window)->blend.sourceConstantAlpha, GetParam().second);
}

// Each pair is an opacity and its expected constant alpha, opacity × 255 rounded: 0.5 gives 127.5,
// which becomes 128, and 0.498 gives about 126.99, which becomes 127.
INSTANTIATE_TEST_SUITE_P(Table, LayeredOpacity,
                         testing::Values(std::pair{0.5f, 128}, std::pair{1.0f, 255}, std::pair{0.0f, 0},
                                         std::pair{0.498f, 127}));

TEST_F(Layered, AnOpacityBeyondAByteIsAnOverflow) {
    compose();
    // 3 × 255 does not fit in a byte, and the method reports this through LastError.
    Access::setOpacityMember(view, 3);
    EXPECT_FALSE(view.GdipUpdateLayeredWindow(window));
    EXPECT_EQ(view.LastError(), "Overflow");
}

TEST_F(Layered, TheResultIgnoresTheUpdatesOwnRefusal) {
    compose();
    fault::Scoped refuse("gdi.UpdateLayeredWindow");
    EXPECT_TRUE(view.GdipUpdateLayeredWindow(window));
}

class LayeredFaults : public Layered, public testing::WithParamInterface<const char*> {};

TEST_P(LayeredFaults, EndWithFalseAndRecordNothing) {
    compose();
    fault::Scoped refuse(GetParam());
    // Each refused operation makes the method return false without setting LastError.
    EXPECT_FALSE(view.GdipUpdateLayeredWindow(window));
    EXPECT_EQ(view.LastError(), "");
}

INSTANTIATE_TEST_SUITE_P(Platform, LayeredFaults,
                         testing::Values("gdi.GetDC", "gdi.CreateCompatibleDC",
                                         "gdip.GdipCreateHBITMAPFromBitmap", "gdi.SelectObject"));

TEST_F(Layered, PaintingUpdatesALayeredContainer) {
    site.containerWindow = window;
    Surface surface(100, 80);
    // Without the layered style on the container, painting pushes nothing to it.
    view.UserControl_Paint(surface.dc(), {});
    EXPECT_FALSE(gdi::lastLayeredUpdate(window));
    gdi::SetWindowLongA(window, gdi::GWL_EXSTYLE, gdi::WS_EX_LAYERED);
    view.UserControl_Paint(surface.dc(), {});
    EXPECT_TRUE(gdi::lastLayeredUpdate(window));
}

TEST_F(Layered, PaintingUpdatesTheControlsOwnWindow) {
    // The test never sets the layered style on this window itself, yet painting still updates it.
    site.ownWindow = window;
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {});
    EXPECT_TRUE(gdi::lastLayeredUpdate(window));
}

} // namespace
} // namespace imgctl::test
