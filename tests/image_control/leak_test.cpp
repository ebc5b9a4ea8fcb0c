// Leak accounting: the platform objects live in handle tables that the
// address sanitizer cannot see into, so their counts are compared instead.
// Each scenario runs once without a fault and once for every refusable
// operation the control reaches, refused from the first call and from the
// second call on. After every step, whatever is alive beyond what was alive
// before the control existed must be held in the control's own members, and
// once the control is gone nothing may be left.

#include "image_view_fixture.h"
#include "platform/wic/wic.h"
#include "testing/test_pictures.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace imgctl::test {
namespace {

// One size serves the control, the material window's client area and the paint surface, so all
// three match.
constexpr float kWidth = 8;
constexpr float kHeight = 6;

// The platform objects alive in each layer.
struct Live {
    std::ptrdiff_t gdi = 0;
    std::ptrdiff_t gdip = 0;
    std::ptrdiff_t wic = 0;

    friend bool operator==(const Live&, const Live&) = default;
    // Subtracts layer by layer; together with operator== and operator<<, this lets EXPECT_EQ
    // compare and print whole snapshots.
    friend Live operator-(const Live& a, const Live& b) {
        return {a.gdi - b.gdi, a.gdip - b.gdip, a.wic - b.wic};
    }
    friend std::ostream& operator<<(std::ostream& os, const Live& l) {
        return os << "{gdi " << l.gdi << ", gdip " << l.gdip << ", wic " << l.wic << "}";
    }
};

// A snapshot of the platform's handle tables, one count per layer.
Live liveObjects() {
    return {static_cast<std::ptrdiff_t>(gdi::liveObjectCount()),
            static_cast<std::ptrdiff_t>(gdip::liveObjectCount()),
            static_cast<std::ptrdiff_t>(wic::liveObjectCount())};
}

// What a control keeps between calls: the AutoRedraw cache, the composed
// bitmap, the picture bitmap, both attributes and the imaging factory.
Live keptBy(const ImageView& v) {
    // Each non-null handle counts as one object. Subtracting the result from liveObjects() leaves
    // what the control made but does not hold. For example, a control holding only the composed
    // bitmap and both attributes gives {0, 3, 0}.
    auto one = [](auto handle) -> std::ptrdiff_t { return handle ? 1 : 0; };
    return {one(Access::cache(v)),
            one(Access::composed(v)) + one(Access::pictureBitmap(v)) + one(Access::pictureAttributes(v)) +
                one(Access::opacityAttributes(v)),
            one(Access::factory(v))};
}

// Wraps a recorded drawing in an enhanced-metafile picture.
PictureRef recordingPicture(ole::RecordedDrawing drawing) {
    PictureRef picture;
    ole::OleCreatePictureIndirect(
        {16, ole::PictureKind::EnhancedMetafile, ole::CreateRecording(std::move(drawing)).value, {}}, true,
        &picture);
    return picture;
}

// An object made for a count check, and how to free it.
struct Made {
    // Captures whatever make created, so the test can free it after the counts are compared.
    std::function<void()> free;
};

struct CountCase {
    const char* what;
    std::function<Made()> make;
    Live counted;
};

// Checks the counting rules keptBy relies on, one kind of object at a time. Each case must raise
// the counts by exactly `counted`, and once the object is freed they must return to where they
// were.
TEST(LiveObjects, CountWhatIsMadeUntilItIsFreed) {
    const CountCase cases[] = {
        {"a brush",
         [] {
             gdi::HBRUSH brush = gdi::CreateSolidBrush(0);
             return Made{[=] { gdi::DeleteObject(brush); }};
         },
         {1, 0, 0}},
        {"a memory context, not its stock bitmap",
         [] {
             // A memory context counts once; the stock bitmap it starts with adds nothing.
             gdi::HDC dc = gdi::CreateCompatibleDC({});
             return Made{[=] { gdi::DeleteDC(dc); }};
         },
         {1, 0, 0}},
        {"an icon, apart from the bitmaps it was made of",
         [] {
             PictureRef picture = makeIconPicture(2, 2, filled(2, 2, 0xFF0000FF));
             // mutable is needed because reset changes the captured copy. Once make returns, that
             // copy is the only one, so resetting it must bring the gdi count back.
             return Made{[picture]() mutable { picture.reset(); }};
         },
         {1, 0, 0}},
        {"a global memory block",
         [] {
             gdi::HGLOBAL block = gdi::GlobalAlloc(gdi::GMEM_MOVEABLE, 4);
             return Made{[=] { gdi::GlobalFree(block); }};
         },
         {1, 0, 0}},
        {"a bitmap and a graphics context on it",
         [] {
             gdip::GpBitmap bitmap;
             gdip::GpGraphics graphics;
             gdip::GdipCreateBitmapFromScan0(2, 2, 8, gdip::PixelFormat32bppARGB, nullptr, &bitmap);
             // The graphics context is a second gdip object, so this case expects {0, 2, 0}; it is
             // deleted before the bitmap it draws on.
             gdip::GdipGetImageGraphicsContext(bitmap, &graphics);
             return Made{[=] {
                 gdip::GdipDeleteGraphics(graphics);
                 gdip::GdipDisposeImage(bitmap);
             }};
         },
         {0, 2, 0}},
        {"image attributes",
         [] {
             gdip::GpImageAttributes attributes;
             gdip::GdipCreateImageAttributes(&attributes);
             return Made{[=] { gdip::GdipDisposeImageAttributes(attributes); }};
         },
         {0, 1, 0}},
        {"a factory and a converter",
         [] {
             wic::ImagingFactory factory;
             wic::FormatConverter converter;
             wic::WICCreateImagingFactory_Proxy(wic::WINCODEC_SDK_VERSION2, &factory);
             wic::IWICImagingFactory_CreateFormatConverter_Proxy(factory, &converter);
             return Made{[=] {
                 wic::Release(converter);
                 wic::Release(factory);
             }};
         },
         {0, 0, 2}},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        Live before = liveObjects();
        Made made = c.make();
        EXPECT_EQ(liveObjects() - before, c.counted);
        made.free();
        EXPECT_EQ(liveObjects(), before);
    }
}

// The block is allocated before the baseline is taken. Handing it to the clipboard lowers the gdi
// count by one, so scenarios that export to the clipboard do not show the block as a leak.
TEST(LiveObjects, ABlockTheClipboardTookNoLongerCounts) {
    gdi::HGLOBAL block = gdi::GlobalAlloc(gdi::GMEM_MOVEABLE, 4);
    Live before = liveObjects();
    ASSERT_TRUE(gdi::OpenClipboard({}));
    gdi::EmptyClipboard();
    EXPECT_TRUE(gdi::SetClipboardData(gdi::CF_DIB, block));
    gdi::CloseClipboard();
    EXPECT_EQ(before - liveObjects(), (Live{1, 0, 0}));
}

// Everything the scenarios use that is not the control's: made before the
// counts are taken and kept until after the last comparison.
struct Material {
    // The pictures, byte buffers and surface below are member initialisers and exist before this
    // body runs; the window and the empty picture are made here.
    Material() {
        gdi::WindowInfo info;
        info.clientSize = {static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
        window = gdi::registerWindow(info);
        ole::OleCreatePictureIndirect({16, ole::PictureKind::None, 0, {}}, true, &empty);
    }
    ~Material() { gdi::unregisterWindow(window); }

    PictureRef opaqueBitmap = makeBitmapPicture(4, 3, filled(4, 3, 0x00FF0000));
    // Premultiplied by hand because makeBitmapPicture stores pixels unchanged; alphaIcon is
    // premultiplied inside makeIconPicture instead.
    PictureRef alphaBitmap = makeBitmapPicture(4, 3, filled(4, 3, premultiply(0x80FF0000)));
    PictureRef alphaIcon = makeIconPicture(4, 3, filled(4, 3, 0x800000FF));
    // No alpha in the colour bitmap: the mask says what shows.
    PictureRef maskIcon =
        makeIconPicture(makeDib(4, 3, filled(4, 3, 0x0000FF00)), gdi::CreateBitmap(4, 3, 1, 1, nullptr));
    // 4 x 3 pixels, the left half filled, the rest keyed out.
    PictureRef recording = recordingPicture({106, 79, {{{0, 0, 53, 79}, gdi::RGB(0, 0, 255)}}});
    PictureRef empty;
    // Too large for the size arithmetic.
    PictureRef huge = recordingPicture({1058333, 1058333, {}});

    // Columns 0 and 1 are half-transparent red and columns 2 and 3 opaque green, in a 4 x 3 image.
    std::vector<std::uint8_t> png = testpictures::encodePng(
        testpictures::make(4, 3, [](int x, int) { return x < 2 ? 0x80FF0000u : 0xFF00FF00u; }));
    // Declared after png, so the bytes already exist when this member is built from them.
    testpictures::TempFile file{png};
    std::vector<std::uint8_t> gif = testpictures::encodeGif(
        2, 2, {0xFF0000, 0x0000FF}, {{0, 0, 2, 2, {0, 0, 0, 0}}, {0, 0, 2, 2, {1, 1, 1, 1}}});
    Surface surface{static_cast<int>(kWidth), static_cast<int>(kHeight)};
    gdi::HWND window;
};

// One control on its own site.
struct Instance {
    // The instance is created after the baseline is taken, so every object it makes is measured.
    explicit Instance(Material& m) : material(m) { createInstance(site, view, kWidth, kHeight); }
    // Terminate runs before site and view are destroyed, so the final count reflects whatever the
    // control released there.
    ~Instance() { view.UserControl_Terminate(); }
    void paint() { view.UserControl_Paint(material.surface.dc(), {}); }

    Material& material;
    FakeSite site;
    ImageView view;
};

// A named pair of steps; the name also becomes the suffix of the generated test.
struct Scenario {
    const char* name;
    std::function<void(Instance&)> setup; // runs without a fault
    std::function<void(Instance&)> act;   // runs with the fault armed
};

// Lets GoogleTest print a scenario by its name in failure messages instead of dumping its bytes.
void PrintTo(const Scenario& scenario, std::ostream* os) {
    *os << scenario.name;
}

// A setup or act step that does nothing.
void nothing(Instance&) {}

// The operations the control calls that can refuse, except the releases:
// a refused release keeps its object by definition.
constexpr const char* kFaults[] = {
    "gdi.GetDC",
    "gdi.CreateCompatibleDC",
    "gdi.SelectObject",
    "gdi.CreateDIBSection",
    "gdi.CreateBitmap",
    "gdi.GetDIBits",
    "gdi.CreateSolidBrush",
    "gdi.FillRect",
    "gdi.CreateIconIndirect",
    "gdi.GetIconInfo",
    "gdi.AlphaBlend",
    "gdi.SetWindowLongA",
    "gdi.GetClientRect",
    "gdi.MapWindowPoints",
    "gdi.UpdateLayeredWindow",
    "gdi.GlobalAlloc",
    "gdi.GlobalLock",
    "gdi.OpenClipboard",
    "gdi.EmptyClipboard",
    "gdi.SetClipboardData",
    "gdip.GdipCreateBitmapFromScan0",
    "gdip.GdipCreateBitmapFromHBITMAP",
    "gdip.GdipCreateBitmapFromHICON",
    "gdip.GdipCloneBitmapAreaI",
    "gdip.GdipCreateHBITMAPFromBitmap",
    "gdip.GdipLoadImageFromFile",
    "gdip.GdipLoadImageFromStream",
    "gdip.GdipGetImageDimension",
    "gdip.GdipBitmapLockBits",
    "gdip.GdipBitmapGetPixel",
    "gdip.GdipBitmapSetPixel",
    "gdip.GdipGetImageGraphicsContext",
    "gdip.GdipCreateFromHDC",
    "gdip.GdipSetInterpolationMode",
    "gdip.GdipRotateWorldTransform",
    "gdip.GdipTranslateWorldTransform",
    "gdip.GdipScaleWorldTransform",
    "gdip.GdipDrawImageRectRect",
    "gdip.GdipCreateImageAttributes",
    "gdip.GdipSetImageAttributesColorMatrix",
    "gdip.GdipSetImageAttributesColorKeys",
    "ole.OleCreatePictureIndirect",
    "ole.Picture.render",
    "ole.OleTranslateColor",
    "ole.SHCreateMemStream",
    "ole.Stream.read",
    "wic.WICCreateImagingFactory_Proxy",
    "wic.WICCreateImagingFactory_Proxy.0x237",
    "wic.IWICImagingFactory_CreateDecoderFromFilename_Proxy",
    "wic.IWICImagingFactory_CreateDecoderFromStream_Proxy",
    "wic.IWICBitmapDecoder_GetFrameCount_Proxy",
    "wic.IWICBitmapDecoder_GetFrame_Proxy",
    "wic.IWICBitmapSource_GetSize_Proxy",
    "wic.IWICImagingFactory_CreateFormatConverter_Proxy",
    "wic.IWICFormatConverter_Initialize_Proxy",
    "wic.IWICImagingFactory_CreateBitmapScaler_Proxy",
    "wic.IWICBitmapScaler_Initialize_Proxy",
    "wic.IWICBitmapScaler_Initialize_Proxy.mode4",
    "wic.IWICBitmapSource_CopyPixels_Proxy",
};

struct FaultRun {
    const char* fault = nullptr; // none: the scenario as it is
    int skip = 0;                // calls that pass before the refusals start
};

// The first run has no fault. Each entry in kFaults then gets a run refused from its first call
// and, except SelectObject, one refused from its second call on, giving 2n runs for n entries.
std::vector<FaultRun> faultRuns() {
    std::vector<FaultRun> runs{{}};
    for (const char* fault : kFaults) {
        runs.push_back({fault, 0});
        // From the second call on, SelectObject refuses to put the stock
        // bitmap back: the control's bitmap stays selected, where nothing
        // can free it, just as after a refused release.
        if (std::string_view(fault) != "gdi.SelectObject") runs.push_back({fault, 1});
    }
    return runs;
}

class Leaks : public testing::TestWithParam<Scenario> {
  protected:
    Material material;
};

TEST_P(Leaks, LeaveNothingBehindBeyondWhatTheControlHolds) {
    // Every run shares this fixture's Material, built before any count, so its pictures, file and
    // window never appear in the differences.
    for (const FaultRun& run : faultRuns()) {
        SCOPED_TRACE(run.fault ? std::string(run.fault) + (run.skip ? " from the second call" : "")
                               : std::string("no fault"));
        Live before = liveObjects();
        {
            // Scoped to this block, so the last check runs after the control has been terminated
            // and destroyed.
            Instance instance(material);
            GetParam().setup(instance);
            // Once setup is done, everything above the baseline must sit in the control's members.
            EXPECT_EQ(liveObjects() - keptBy(instance.view), before) << "after the setup";
            {
                std::optional<fault::Scoped> refuse;
                // The fault is armed with -1 as its count and run.skip as the calls let through.
                // The optional ends with the inner block, so the fault is disarmed before the
                // counts are taken.
                if (run.fault) refuse.emplace(run.fault, -1, run.skip);
                GetParam().act(instance);
            }
            EXPECT_EQ(liveObjects() - keptBy(instance.view), before) << "after the step";
        }
        // Once the control is gone, the counts must be back at the baseline exactly.
        EXPECT_EQ(liveObjects(), before) << "after the control is gone";
    }
}

std::vector<Scenario> scenarios() {
    std::vector<Scenario> s = {
        // Clipboard export.
        {"CopiesADib", nothing, [](Instance& c) { c.view.GdipSetClipboardDib(c.material.opaqueBitmap); }},
        {"CopiesADibV5", nothing, [](Instance& c) { c.view.GdipSetClipboardDibV5(c.material.alphaIcon); }},
        {"CopiesNoPicture", nothing,
         [](Instance& c) {
             // Covers a null picture and a picture of kind None.
             c.view.GdipSetClipboardDib(nullptr);
             c.view.GdipSetClipboardDibV5(c.material.empty);
         }},
        {"CopiesAPictureTooLarge", nothing, [](Instance& c) { c.view.GdipSetClipboardDib(c.material.huge); }},

        // Conversion.
        {"ConvertsWithoutAKey", [](Instance& c) { c.view.MaskColor(-1); },
         [](Instance& c) { c.view.Picture(c.material.alphaIcon); }},
        {"ConvertsAPictureSmallerThanAPixel", [](Instance& c) { c.site.twipsPerPixel = 100000; },
         [](Instance& c) {
             c.view.Picture(c.material.alphaIcon);
             c.view.Picture(c.material.opaqueBitmap);
         }},
        {"ReplacesThePicture",
         [](Instance& c) {
             c.view.Picture(c.material.alphaIcon);
             c.paint();
         },
         [](Instance& c) {
             c.view.Picture(c.material.opaqueBitmap);
             c.paint();
             // The mask colour changes after a paint and the picture is then cleared, so the step
             // replaces the control's picture objects and then drops them.
             c.view.MaskColor(0x00FF00);
             c.view.Picture(nullptr);
             c.paint();
         }},

        // Composition and painting.
        {"Paints",
         [](Instance& c) {
             c.view.Picture(c.material.alphaIcon);
             c.view.Rotation(30);
             c.view.Zoom(0.5f);
         },
         [](Instance& c) {
             c.paint();
             c.view.PixelARGB(1, 1);
             // The cast passes 0x80FFFFFF as a signed 32-bit value, which is negative.
             c.view.PixelARGB(1, 1, static_cast<std::int32_t>(0x80FFFFFF));
             c.view.Repaint();
             c.paint();
         }},
        {"PaintsFromTheCache",
         [](Instance& c) {
             c.view.Picture(c.material.alphaBitmap);
             c.view.Stretch(true);
             c.view.AutoRedraw(true);
         },
         [](Instance& c) {
             c.paint();
             c.paint();
             c.view.Refresh();
             c.paint();
         }},
        {"PaintsWhileOwnerDrawDropsTheCache",
         [](Instance& c) {
             c.view.Picture(c.material.alphaIcon);
             c.view.AutoRedraw(true);
             c.site.handler = [&v = c.view](std::string_view name, toolkit::EventArgs) {
                 // OwnerDraw is raised during a paint, so this changes Rotation in the middle of
                 // one, which, as the scenario's name says, drops the AutoRedraw cache.
                 if (name == "OwnerDraw") v.Rotation(v.Rotation() + 1);
             };
         },
         [](Instance& c) {
             c.paint();
             c.view.Refresh();
         }},
        {"PaintsWhileOwnerDrawSwapsThePictureAndRefreshes",
         [](Instance& c) {
             c.view.Picture(c.material.alphaIcon);
             c.view.AutoRedraw(true);
             c.site.handler = [&v = c.view, &m = c.material, done = false](std::string_view name,
                                                                           toolkit::EventArgs) mutable {
                 // done makes only the first OwnerDraw swap the picture and call Refresh from
                 // inside the paint; mutable lets the lambda set it.
                 if (name != "OwnerDraw" || done) return;
                 done = true;
                 v.Picture(m.alphaBitmap);
                 v.Refresh();
             };
         },
         [](Instance& c) {
             c.paint();
             c.paint();
         }},
        {"PaintsWhileOwnerDrawThrows",
         [](Instance& c) {
             c.view.Picture(c.material.alphaIcon);
             c.view.AutoRedraw(true);
             c.site.handler = [](std::string_view name, toolkit::EventArgs) {
                 // The exception leaves the fake site's RaiseEvent and enters the control's paint;
                 // the later PixelARGB then runs on that control.
                 if (name == "OwnerDraw") throw std::runtime_error("The handler failed.");
             };
         },
         [](Instance& c) {
             c.paint();
             c.view.PixelARGB(0, 0);
         }},
        {"PaintsTheOutlineInADesigner", [](Instance& c) { c.site.userMode = false; },
         [](Instance& c) { c.paint(); }},
        {"UpdatesALayeredWindow",
         [](Instance& c) {
             c.view.Picture(c.material.alphaIcon);
             // Making the material window the control's own window means painting goes on to
             // update it.
             c.site.ownWindow = c.material.window;
         },
         [](Instance& c) {
             c.paint();
             c.view.GdipUpdateLayeredWindow(c.material.window);
         }},

        {"UpdatesALayeredWindowWithAnOpacityBeyondAByte",
         [](Instance& c) {
             c.view.Picture(c.material.alphaIcon);
             // The pixel read composes first, so the act reaches the opacity value instead of
             // failing for want of a bitmap.
             c.view.PixelARGB(0, 0);
             Access::setOpacityMember(c.view, 3);
         },
         [](Instance& c) { c.view.GdipUpdateLayeredWindow(c.material.window); }},

        // Loading: the pictures loaded are dropped at once.
        {"LoadsAFile", nothing,
         [](Instance& c) {
             c.view.GdipLoadPicture(c.material.file.path());
             c.view.GdipLoadPicture(c.material.file.path(), 6, 5);
             c.view.WicLoadPicture(c.material.file.path());
             c.view.WicLoadPicture(c.material.file.path(), 6, 5);
         }},
        {"LoadsBytes", nothing,
         [](Instance& c) {
             ByteArray png(c.material.png);
             c.view.GdipLoadPictureArray(png);
             ByteArray gif(c.material.gif);
             // The last argument 0 or 1 is accepted here; 2 and -1 appear only among the bad
             // inputs below.
             c.view.WicLoadPictureArray(gif, 0, 0, 1);
             c.view.WicLoadPictureArray(gif, 3, 3, 0);
         }},
        {"LoadsNothingFromBadInput", nothing,
         [](Instance& c) {
             const std::string missing = "/nonexistent/picture.png";
             c.view.GdipLoadPicture(missing);
             c.view.WicLoadPicture(missing);
             // The first 40 bytes of the PNG, a stream cut short.
             std::vector<std::uint8_t> cut(c.material.png.begin(), c.material.png.begin() + 40);
             ByteArray damaged(cut);
             c.view.GdipLoadPictureArray(damaged);
             c.view.WicLoadPictureArray(damaged);
             // A ByteArray built with no data, for the unallocated case.
             ByteArray unallocated;
             c.view.GdipLoadPictureArray(unallocated);
             c.view.WicLoadPictureArray(unallocated);
             ByteArray gif(c.material.gif);
             c.view.WicLoadPictureArray(gif, 0, 0, 2);
             c.view.WicLoadPictureArray(gif, 0, 0, -1);
             c.view.GdipLoadPicture(c.material.file.path(), -4);
             c.view.WicLoadPicture(c.material.file.path(), 0, -4);
             c.view.GdipLoadPicture(c.material.file.path(), 40000, 40000);
             c.view.WicLoadPicture(c.material.file.path(), 40000, 40000);
         }},
        // The control lets go of the loaded pictures, which then free their icons.
        {"ShowsALoadedPicture", nothing,
         [](Instance& c) {
             c.view.Picture(c.view.WicLoadPicture(c.material.file.path()));
             c.paint();
             c.view.Picture(c.view.GdipLoadPicture(c.material.file.path()));
             c.paint();
             c.view.Picture(nullptr);
         }},
    };

    // Every kind of picture, converted with the default key.
    struct Kind {
        const char* name;
        // A member pointer, not a picture: scenarios() runs when the suite is instantiated, before
        // any Material exists, so each lambda reads the picture from its instance's material at
        // run time.
        PictureRef Material::*picture;
    };
    for (Kind k :
         {Kind{"ConvertsAnOpaqueBitmap", &Material::opaqueBitmap},
          Kind{"ConvertsABitmapWithAlpha", &Material::alphaBitmap},
          Kind{"ConvertsAnIconWithAlpha", &Material::alphaIcon},
          Kind{"ConvertsAnIconWithAMask", &Material::maskIcon},
          Kind{"ConvertsARecording", &Material::recording}, Kind{"ConvertsNoPicture", &Material::empty},
          Kind{"ConvertsAPictureTooLarge", &Material::huge}})
        s.push_back({k.name, nothing, [p = k.picture](Instance& c) { c.view.Picture(c.material.*p); }});
    return s;
}

// Scenario names become test names, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Scenarios, Leaks, testing::ValuesIn(scenarios()),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace imgctl::test
