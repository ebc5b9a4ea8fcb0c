/*
 * Checks the control's properties through the fixture. It covers the defaults, the no-op when a
 * value is unchanged, and the single notice and invalidation each real change causes. It also
 * covers sizing to the picture times the absolute zoom, pixel reads and writes against the current
 * composition, and unit names. The Persistence fixture drives a control by hand through
 * Initialize, ReadProperties and Terminate to check loading and saving a property bag, where
 * errors are trapped into LastError rather than thrown.
 */
#include "image_view_fixture.h"

#include <cmath>

namespace imgctl::test {
namespace {

PictureRef picture100x60() {
    // An opaque 100 x 60 picture.
    return makeIconPicture(100, 60, filled(100, 60, 0xFF336699));
}

TEST_F(ImageViewTest, ANewInstanceReadsBackItsDefaults) {
    EXPECT_FALSE(view.AutoRedraw());
    EXPECT_EQ(view.Opacity(), 1);
    EXPECT_EQ(view.Rotation(), 0);
    EXPECT_EQ(view.Zoom(), 1);
    EXPECT_EQ(view.MaskColor(), 0xFF00FF);
    EXPECT_FALSE(view.Stretch());
    EXPECT_FALSE(view.Picture());
    EXPECT_EQ(view.LastError(), "");
    // A new control starts with a transparent back style on its site.
    EXPECT_EQ(site.backStyle, toolkit::kBackStyleTransparent);
}

TEST(ImageViewDefaults, SendOneNoticePerChangedProperty) {
    FakeSite site;
    ImageView view;
    // Without the fixture, the control is driven by hand and must be terminated at the end.
    view.UserControl_Initialize(site);
    view.UserControl_InitProperties();
    // Opacity, Zoom and MaskColor change from their values after creation.
    EXPECT_EQ(site.notices, 3);
    // The other properties already hold their defaults, so their setters do nothing.
    EXPECT_EQ(site.repaintRequests, 3);
    view.UserControl_Terminate();
}

TEST(ImageViewCreation, StartsNothingWhenTheGraphicsLibraryIsLoaded) {
    FakeSite site;
    ImageView first;
    first.UserControl_Initialize(site);
    ASSERT_TRUE(gdi::GetModuleHandleA("gdiplus"));
    // A start-up would use up the one armed refusal.
    fault::arm("gdip.GdiplusStartup", 1);
    ImageView second;
    second.UserControl_Initialize(site);
    // The refusal is still armed, so the second instance never called GdiplusStartup.
    EXPECT_TRUE(fault::refuses("gdip.GdiplusStartup"));
    // Disarms every fault so that later tests see no refusal.
    fault::clearAll();
}

TEST_F(ImageViewTest, SettingTheCurrentValueDoesNothing) {
    PictureRef picture = picture100x60();
    view.Picture(picture);
    gdip::GpBitmap converted = Access::pictureBitmap(view);
    int resizes = site.extender.resizes;
    site.repaintRequests = site.notices = 0;
    // The same picture object again: no reconversion, as the bitmap pointer check below shows.
    view.Picture(picture);
    view.MaskColor(0xFF00FF);
    view.AutoRedraw(false);
    view.Opacity(1);
    view.Rotation(0);
    view.Zoom(1);
    view.Stretch(false);
    // NaN compares unequal to every value, yet these setters take it as no change and leave the
    // stored value.
    view.Zoom(std::nanf(""));
    view.Opacity(std::nanf(""));
    view.Rotation(std::nanf(""));
    EXPECT_EQ(site.repaintRequests, 0);
    EXPECT_EQ(site.notices, 0);
    EXPECT_EQ(site.extender.resizes, resizes);
    EXPECT_EQ(Access::pictureBitmap(view), converted);
    EXPECT_EQ(view.Zoom(), 1);
}

TEST_F(ImageViewTest, EverySetterInvalidatesAndNotifies) {
    std::function<void()> setters[] = {[&] { view.Picture(picture100x60()); },
                                       [&] { view.MaskColor(0); },
                                       [&] { view.AutoRedraw(true); },
                                       [&] { view.Opacity(0.5f); },
                                       [&] { view.Rotation(3); },
                                       [&] { view.Zoom(2); },
                                       [&] { view.Stretch(true); }};
    Surface surface(100, 80);
    for (auto& set : setters) {
        // Paints first, so a composition is prepared before each setter runs; each setter's value
        // differs from the one already held.
        view.UserControl_Paint(surface.dc(), {});
        ASSERT_TRUE(Access::prepared(view));
        int before = site.notices;
        set();
        EXPECT_FALSE(Access::prepared(view));
        EXPECT_EQ(site.notices, before + 1);
    }
}

TEST_F(ImageViewTest, AssigningNoneEmptiesThePictureBitmapAndKeepsTheSize) {
    view.Picture(picture100x60());
    site.repaintRequests = 0;
    // Clears the converted bitmap and attributes but keeps the 100 x 60 size, with one repaint.
    view.Picture(nullptr);
    EXPECT_FALSE(Access::pictureBitmap(view));
    EXPECT_FALSE(Access::pictureAttributes(view));
    EXPECT_EQ(site.pixelWidth, 100);
    EXPECT_EQ(site.pixelHeight, 60);
    EXPECT_EQ(site.repaintRequests, 1);
}

TEST_F(ImageViewTest, OpacityIsClampedAfterTheEqualityTest) {
    view.Opacity(1.5f);
    EXPECT_EQ(view.Opacity(), 1);
    view.Opacity(-0.2f);
    EXPECT_EQ(view.Opacity(), 0);
    view.Opacity(1);
    site.repaintRequests = site.notices = 0;
    // 2 differs from the stored 1, so it passes the equality test and is only then clamped back to
    // 1, still causing a repaint and a notice.
    view.Opacity(2);
    EXPECT_EQ(view.Opacity(), 1);
    EXPECT_EQ(site.repaintRequests, 1);
    EXPECT_EQ(site.notices, 1);
}

TEST_F(ImageViewTest, RotationIsNotReduced) {
    // 370 stays 370 rather than becoming 10.
    view.Rotation(370);
    EXPECT_EQ(view.Rotation(), 370);
}

struct SizeCase {
    float zoom;
    float width, height;
};

class AutoSize : public ImageViewTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(AutoSize, MakesTheControlItsPictureTimesTheAbsoluteZoom) {
    view.Picture(picture100x60());
    view.Zoom(GetParam().zoom);
    EXPECT_EQ(site.pixelWidth, GetParam().width);
    EXPECT_EQ(site.pixelHeight, GetParam().height);
}

// 0.75 gives 75 x 45, -2 acts as 2 and gives 200 x 120, and 0 shrinks the control to 0 x 0.
INSTANTIATE_TEST_SUITE_P(Table, AutoSize,
                         testing::Values(SizeCase{0.75f, 75, 45}, SizeCase{-2, 200, 120}, SizeCase{0, 0, 0},
                                         SizeCase{1, 100, 60}));

TEST_F(ImageViewTest, AutoSizeCountsInTheContainersUnit) {
    site.units = "Twip";
    view.UserControl_AmbientChanged("ScaleUnits");
    view.Picture(picture100x60());
    // 100 pixels at the fake site's 15 twips per pixel.
    EXPECT_EQ(site.extender.Width(), 1500);
    EXPECT_EQ(site.pixelWidth, 100);
}

TEST_F(ImageViewTest, StretchLeavesTheSizeAloneUntilItIsSwitchedOff) {
    // With Stretch on, neither the picture nor the zoom resizes the control, which keeps the
    // fixture's 100 x 80. Switching it off sizes it to 100 * 0.5 by 60 * 0.5. Switching it on
    // again leaves 50.
    view.Stretch(true);
    view.Picture(picture100x60());
    view.Zoom(0.5f);
    EXPECT_EQ(site.pixelWidth, 100);
    EXPECT_EQ(site.pixelHeight, 80);
    view.Stretch(false);
    EXPECT_EQ(site.pixelWidth, 50);
    EXPECT_EQ(site.pixelHeight, 30);
    view.Stretch(true);
    EXPECT_EQ(site.pixelWidth, 50);
}

TEST_F(ImageViewTest, AnExtenderOfAnotherKindIsNotSized) {
    // A non-standard extender is never sized, so the control keeps 100 x 80.
    site.extender.standard = false;
    view.Picture(picture100x60());
    view.Zoom(2);
    EXPECT_EQ(site.pixelWidth, 100);
    EXPECT_EQ(site.pixelHeight, 80);
}

// A host that fails to take the control's new size.
class RefusingExtender : public FakeExtender {
  public:
    using FakeExtender::FakeExtender;
    using FakeExtender::Width;
    // Declaring this setter alone would hide the inherited getter; the using declaration above
    // keeps it callable.
    void Width(float) override { throw ControlError(kErrOverflow, "Overflow"); }
};

class RefusingSite : public FakeSite {
  public:
    toolkit::ControlExtender& Extender() override { return refusing; }
    // Constructed from the site it belongs to.
    RefusingExtender refusing{*this};
};

TEST(ImageViewAutoSize, AnErrorWhileTheHostResizesReachesTheSetterButNotTheLoad) {
    RefusingSite site;
    ImageView view;
    view.UserControl_Initialize(site);
    view.UserControl_InitProperties();
    // Called directly, the setter passes the host's error to the caller, but the picture is kept
    // and LastError stays empty.
    EXPECT_THROW(view.Picture(picture100x60()), ControlError);
    EXPECT_TRUE(view.Picture());
    EXPECT_EQ(view.LastError(), "");

    ImageView loaded;
    toolkit::PropertyBag bag;
    bag.WriteProperty("Picture", picture100x60(), PictureRef{});
    loaded.UserControl_Initialize(site);
    // Read from a bag, the same error is trapped into LastError instead.
    loaded.UserControl_ReadProperties(bag);
    EXPECT_EQ(loaded.LastError(), "Overflow");
    loaded.UserControl_Terminate();
    // Both instances share one site, and each must be terminated.
    view.UserControl_Terminate();
}

TEST_F(ImageViewTest, ChangingTheMaskColourConvertsAgainWithoutResizing) {
    view.Picture(picture100x60());
    gdip::GpBitmap before = Access::pictureBitmap(view);
    int resizes = site.extender.resizes;
    // -1 makes the control convert again, giving a new bitmap and no attributes, without touching
    // the size.
    view.MaskColor(-1);
    EXPECT_NE(Access::pictureBitmap(view), before);
    EXPECT_FALSE(Access::pictureAttributes(view));
    EXPECT_EQ(site.extender.resizes, resizes);
}

TEST_F(ImageViewTest, PixelsOutsideOrWithoutAreaReadZero) {
    // The control stays 100 x 80 around a 1 x 1 picture, so a valid x runs from 0 to 99.
    site.extender.standard = false;
    view.Picture(makeIconPicture(1, 1, {0xFF102030}));
    EXPECT_EQ(view.PixelARGB(-1, 0), 0);
    EXPECT_EQ(view.PixelARGB(100, 0), 0);
    // Writing outside the area is ignored.
    view.PixelARGB(200, 0, -1);

    // With zero width there is no area at all.
    site.pixelWidth = 0;
    view.UserControl_Resize();
    ImageView empty;
    FakeSite emptySite;
    empty.UserControl_Initialize(emptySite);
    // A control with no picture has no composition either; the write is ignored and the read gives
    // 0.
    empty.PixelARGB(0, 0, -1);
    EXPECT_EQ(empty.PixelARGB(0, 0), 0);
    empty.UserControl_Terminate();
}

TEST_F(ImageViewTest, AWrittenPixelShowsUntilTheNextComposition) {
    site.extender.standard = false;
    // Writing needs no notice and leaves the control unprepared, so the next paint composes anew
    // and the written pixel is lost.
    view.PixelARGB(3, 4, static_cast<std::int32_t>(0xFF00FF00));
    EXPECT_EQ(static_cast<std::uint32_t>(view.PixelARGB(3, 4)), 0xFF00FF00u);
    EXPECT_EQ(site.notices, 0);
    EXPECT_FALSE(Access::prepared(view));
    Surface surface(100, 80);
    view.UserControl_Paint(surface.dc(), {}); // composes anew
    EXPECT_EQ(view.PixelARGB(3, 4), 0);

    // Written into a current composition, the pixel is painted as it is.
    view.PixelARGB(3, 4, static_cast<std::int32_t>(0xFF00FF00));
    // Nor does the write request a repaint.
    EXPECT_EQ(site.repaintRequests, 0);
    view.UserControl_Paint(surface.dc(), {});
    EXPECT_EQ(surface.at(3, 4), 0xFF00FF00u);
    // A property change invalidates the composition, so the next paint discards the written pixel
    // again.
    view.Rotation(90);
    view.UserControl_Paint(surface.dc(), {});
    EXPECT_EQ(view.PixelARGB(3, 4), 0);
}

TEST_F(ImageViewTest, TheUnitNameIsComparedExactly) {
    const std::pair<const char*, int> table[] = {{"Twip", 1},      {"Point", 2},      {"Pixel", 3},
                                                 {"Character", 4}, {"Centimeter", 7}, {"Millimeter", 6},
                                                 {"Inch", 5},      {"pixel", 1},      {"", 1}};
    // Only exact spellings match: "pixel" and the empty name get 1, the same as "Twip".
    for (auto [name, mode] : table)
        EXPECT_EQ(Access::scaleModeFromUnits(name), mode) << name;
}

TEST_F(ImageViewTest, OnlyAScaleUnitsChangeIsTaken) {
    site.units = "Twip";
    // Ignored: positions still reach handlers in pixels.
    view.UserControl_AmbientChanged("UserMode");
    float x = 0;
    site.handler = [&](std::string_view, toolkit::EventArgs args) { x = *std::get<float*>(args[2]); };
    std::int16_t button = 0, shift = 0;
    float px = 10, py = 0;
    view.UserControl_MouseMove(button, shift, px, py);
    EXPECT_EQ(x, 10);
    int resizes = site.extender.resizes;
    // The unit change alone does not resize the control.
    view.UserControl_AmbientChanged("ScaleUnits");
    view.UserControl_MouseMove(button, shift, px, py);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(site.extender.resizes, resizes);
}

class Persistence : public testing::Test {
  protected:
    // Each test calls load, which initializes the control, so the destructor ends it.
    ~Persistence() override { view.UserControl_Terminate(); }
    void load(toolkit::PropertyBag& bag) {
        view.UserControl_Initialize(site);
        // The site gets the control before the properties are read.
        site.control = &view;
        view.UserControl_ReadProperties(bag);
    }
    FakeSite site;
    ImageView view;
};

TEST_F(Persistence, LoadTakesTheStoredValuesAsTheyAre) {
    toolkit::PropertyBag bag;
    bag.WriteProperty("Opacity", 3.0f, 1.0f);
    bag.WriteProperty("Rotation", 370.0f, 0.0f);
    bag.WriteProperty("Picture", picture100x60(), PictureRef{});
    load(bag);
    // Opacity 3 and rotation 370 are kept without clamping or reduction, and loading sends no
    // change notices and leaves nothing prepared.
    EXPECT_EQ(view.Opacity(), 3);
    EXPECT_EQ(view.Rotation(), 370);
    EXPECT_EQ(view.Zoom(), 1);
    EXPECT_EQ(view.MaskColor(), 0xFF00FF);
    EXPECT_TRUE(Access::pictureBitmap(view));
    EXPECT_EQ(site.pixelWidth, 100);
    EXPECT_EQ(site.notices, 0);
    EXPECT_EQ(site.repaintRequests, 3); // the width, the height and the load
    EXPECT_FALSE(Access::prepared(view));
}

TEST_F(Persistence, SaveWritesWhatDiffersFromTheDefaults) {
    toolkit::PropertyBag empty;
    load(empty);
    toolkit::PropertyBag saved;
    view.UserControl_WriteProperties(saved);
    // A control at its defaults writes nothing.
    EXPECT_TRUE(saved.empty());
    view.Zoom(0.5f);
    view.Stretch(true);
    view.UserControl_WriteProperties(saved);
    // Only Zoom and Stretch differ from their defaults.
    EXPECT_EQ(saved.size(), 2u);
    EXPECT_EQ(std::get<float>(saved.ReadProperty("Zoom", 1.0f)), 0.5f);
    EXPECT_TRUE(std::get<bool>(saved.ReadProperty("Stretch", false)));
}

TEST_F(Persistence, AnErrorInTheLoadLeavesTheRestUnread) {
    toolkit::PropertyBag bag;
    bag.WriteProperty("Rotation", std::string("forty"), 0.0f);
    bag.WriteProperty("Zoom", 2.0f, 1.0f);
    load(bag);
    // Reading stops at the failing Rotation: Opacity was read earlier and holds its default 1,
    // while Zoom is never read and keeps 0, not even its default.
    EXPECT_EQ(view.LastError(), "Type mismatch");
    EXPECT_EQ(view.Opacity(), 1);
    EXPECT_EQ(view.Zoom(), 0);
}

TEST_F(Persistence, LoadConvertsOtherNumericKindsAsTheMembersTypesDo) {
    toolkit::PropertyBag bag;
    bag.WriteProperty("AutoRedraw", 1.0f, false);
    bag.WriteProperty("MaskColor", 2147483647.4, 0xFF00FF);
    load(bag);
    EXPECT_EQ(view.LastError(), "");
    // 1.0 converts to true, and 2147483647.4 rounds to 2147483647, the largest 32-bit signed
    // value.
    EXPECT_TRUE(view.AutoRedraw());
    EXPECT_EQ(view.MaskColor(), 2147483647);
}

TEST_F(Persistence, ANumberBeyondTheSingleRangeOverflows) {
    toolkit::PropertyBag bag;
    bag.WriteProperty("Zoom", 1e300, 1.0f);
    load(bag);
    // 1e300 lies beyond the single-precision range, so Zoom stays 0.
    EXPECT_EQ(view.LastError(), "Overflow");
    EXPECT_EQ(view.Zoom(), 0);
}

TEST_F(Persistence, BackStyleFollowsTheWindow) {
    // Any non-null window handle; a control with a window of its own gives its site an opaque back
    // style.
    site.ownWindow = gdi::HWND{7};
    toolkit::PropertyBag empty;
    load(empty);
    EXPECT_EQ(site.backStyle, toolkit::kBackStyleOpaque);
}

} // namespace
} // namespace imgctl::test
