// Every allocation of a graphics-library call refused in turn: the call gives
// its failure status, lets no exception out and keeps nothing.

#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/ole/stream.h"
#include "testing/test_pictures.h"
#include "tests/platform/common/refused_allocations.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

using namespace gdip;

using faulttest::Call;

// The counts of both libraries are added together because some gdiplus calls, such as
// GdipCreateHBITMAPFromBitmap, create gdi objects. Any object kept by a refused call then shows up
// in the sum.
std::size_t liveObjects() {
    return gdip::liveObjectCount() + gdi::liveObjectCount();
}

// Each parameter is a Call: a name plus a lambda that returns true only when its whole sequence of
// calls succeeded.
class GdipAllocation : public testing::TestWithParam<Call> {};

TEST_P(GdipAllocation, RefusedMemoryBecomesTheFailureStatus) {
    const Call& c = GetParam();
    // Hands the case's fields and the live-object counter to refuseEachAllocation, which performs
    // the refusal of each allocation in turn.
    faulttest::refuseEachAllocation(c.what, c.attempt, liveObjects);
}

// The picture is encoded only once, on first use, and the same bytes are reused by every later
// attempt.
const std::vector<std::uint8_t>& pngBytes() {
    static const std::vector<std::uint8_t> bytes = testpictures::encodePng(testpictures::cardLike(12, 8));
    return bytes;
}

const std::vector<std::uint8_t>& gifBytes() {
    // A 3 x 2 GIF with a two-colour palette and a single frame entry.
    static const std::vector<std::uint8_t> bytes =
        testpictures::encodeGif(3, 2, {0xFF0000, 0x0000FF}, {{0, 0, 3, 2, {0, 1, 0, 1, 0, 1}, 1, 1, {}}});
    return bytes;
}

// Returns true only if the stream was created and the image loaded. The image is disposed on
// success so that it does not count as live.
bool loadFromStream(const std::vector<std::uint8_t>& bytes) {
    auto stream = ole::SHCreateMemStream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    GpImage image;
    // A failed stream short-circuits the check, so the load is never attempted with a null stream.
    bool ok = stream && GdipLoadImageFromStream(stream.get(), &image) == Ok;
    if (ok) GdipDisposeImage(image);
    return ok;
}

// A 6 x 4 straight bitmap drawn on an 8 x 8 premultiplied one.
struct Draw {
    // The interpolation mode is set on the graphics before drawing.
    InterpolationMode mode = InterpolationMode::HighQualityBicubic;
    // Multiplies the destination size. For example, 0.75 draws the 6 x 4 source into 4.5 x 3.
    float scale = 1;
    // Degrees appended to the world transform.
    float angle = 0;
    // When set, a colour matrix that halves alpha is attached for bitmaps.
    bool opacity = false;
    // When set, a colour key spanning 0 to 0x101010 is attached for bitmaps.
    bool key = false;
};

// Each creation is evaluated before "&& made", so every object is attempted even when an earlier
// one failed. The four dispose calls at the end run whatever the outcome, which tears down partly
// built sets.
bool draw(const Draw& d) {
    GpBitmap source, target;
    GpGraphics g;
    GpImageAttributes attributes;
    bool made = GdipCreateBitmapFromScan0(6, 4, 0, PixelFormat32bppARGB, nullptr, &source) == Ok;
    made = GdipCreateBitmapFromScan0(8, 8, 0, PixelFormat32bppPARGB, nullptr, &target) == Ok && made;
    made = GdipGetImageGraphicsContext(target, &g) == Ok && made;
    made = GdipCreateImageAttributes(&attributes) == Ok && made;
    bool ok = false;
    if (made) {
        // The identity matrix with its alpha term at 0.5; it is used only when d.opacity is set.
        ColorMatrix m;
        for (int i = 0; i < 5; ++i)
            m.m[i][i] = 1;
        m.m[3][3] = 0.5f;
        // The chain stops at the first failing call. The optional steps are skipped through the
        // "!d.opacity ||" and "!d.key ||" guards.
        ok =
            GdipBitmapSetPixel(source, 1, 1, 0x80FF8040) == Ok && GdipSetInterpolationMode(g, d.mode) == Ok &&
            GdipRotateWorldTransform(g, d.angle, MatrixOrder::Append) == Ok &&
            (!d.opacity || GdipSetImageAttributesColorMatrix(attributes, ColorAdjustType::Bitmap, true, &m,
                                                             nullptr, ColorMatrixFlags::Default) == Ok) &&
            (!d.key ||
             GdipSetImageAttributesColorKeys(attributes, ColorAdjustType::Bitmap, true, 0, 0x101010) == Ok) &&
            GdipDrawImageRectRect(g, source, 1, 1, 6 * d.scale, 4 * d.scale, 0, 0, 6, 4, Unit::Pixel,
                                  attributes, nullptr, nullptr) == Ok;
    }
    GdipDisposeImageAttributes(attributes);
    GdipDeleteGraphics(g);
    GdipDisposeImage(target);
    GdipDisposeImage(source);
    return ok;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, GdipAllocation,
    testing::Values(
        Call{"GdiplusStartup",
             [] {
                 std::uintptr_t token = 0;
                 GdiplusStartupInput input;
                 return GdiplusStartup(&token, &input, nullptr) == Ok;
             }},
        Call{"GdipCreateBitmapFromScan0",
             [] {
                 // This memory is static so it outlives the borrowed bitmap. Six pixels make 3 x
                 // 2, and the stride of 12 bytes is 3 pixels of 4 bytes.
                 static std::uint32_t pixels[6] = {};
                 GpBitmap owned, borrowed;
                 bool ok = GdipCreateBitmapFromScan0(3, 2, 0, PixelFormat32bppARGB, nullptr, &owned) == Ok;
                 // The first result is kept with "&& ok" after the call, so the borrowed bitmap is
                 // attempted even if the owned one failed.
                 ok = GdipCreateBitmapFromScan0(3, 2, 12, PixelFormat32bppARGB,
                                                reinterpret_cast<std::uint8_t*>(pixels), &borrowed) == Ok &&
                      ok;
                 GdipDisposeImage(owned);
                 GdipDisposeImage(borrowed);
                 return ok;
             }},
        Call{"GdipCloneBitmapAreaI",
             [] {
                 GpBitmap source, clone;
                 bool ok = GdipCreateBitmapFromScan0(3, 2, 0, PixelFormat32bppARGB, nullptr, &source) == Ok &&
                           GdipCloneBitmapAreaI(1, 0, 2, 2, PixelFormat32bppPARGB, source, &clone) == Ok;
                 GdipDisposeImage(clone);
                 GdipDisposeImage(source);
                 return ok;
             }},
        Call{"GdipBitmapLockBits",
             [] {
                 GpBitmap b;
                 BitmapData data{};
                 bool ok =
                     GdipCreateBitmapFromScan0(3, 2, 0, PixelFormat32bppARGB, nullptr, &b) == Ok &&
                     GdipBitmapLockBits(b, nullptr, ImageLockModeRead, PixelFormat32bppPARGB, &data) == Ok;
                 if (ok) GdipBitmapUnlockBits(b, &data);
                 GdipDisposeImage(b);
                 return ok;
             }},
        Call{"GdipCreateBitmapFromHBITMAP",
             [] {
                 gdi::HBITMAP h = gdi::CreateBitmap(3, 2, 1, 32, nullptr);
                 GpBitmap b;
                 bool ok = h && GdipCreateBitmapFromHBITMAP(h, {}, &b) == Ok;
                 if (ok) GdipDisposeImage(b);
                 gdi::DeleteObject(h);
                 return ok;
             }},
        Call{"GdipCreateBitmapFromHICON",
             [] {
                 gdi::HBITMAP mask = gdi::CreateBitmap(2, 2, 1, 1, nullptr);
                 gdi::HBITMAP colour = gdi::CreateBitmap(2, 2, 1, 32, nullptr);
                 // The mask bitmap is 1 bit per pixel and the colour bitmap is 32. The icon is
                 // attempted only when both bitmaps exist, and both are deleted as soon as the
                 // icon is made.
                 gdi::IconInfo parts{true, 0, 0, mask, colour};
                 gdi::HICON icon = mask && colour ? gdi::CreateIconIndirect(&parts) : gdi::HICON{};
                 gdi::DeleteObject(mask);
                 gdi::DeleteObject(colour);
                 GpBitmap b;
                 bool ok = icon && GdipCreateBitmapFromHICON(icon, &b) == Ok;
                 if (ok) GdipDisposeImage(b);
                 gdi::DestroyIcon(icon);
                 return ok;
             }},
        Call{"GdipCreateHBITMAPFromBitmap",
             [] {
                 GpBitmap b;
                 gdi::HBITMAP h;
                 bool ok = GdipCreateBitmapFromScan0(3, 2, 0, PixelFormat32bppARGB, nullptr, &b) == Ok &&
                           GdipCreateHBITMAPFromBitmap(b, &h, 0) == Ok;
                 if (ok) gdi::DeleteObject(h);
                 GdipDisposeImage(b);
                 return ok;
             }},
        Call{"GdipLoadImageFromStream png", [] { return loadFromStream(pngBytes()); }},
        Call{"GdipLoadImageFromStream gif", [] { return loadFromStream(gifBytes()); }},
        Call{"GdipCreateFromHDC",
             [] {
                 gdi::BitmapInfoHeader h;
                 h.width = 2;
                 // A negative height gives a top-down 2 x 2 DIB.
                 h.height = -2;
                 h.bitCount = 32;
                 void* bits;
                 gdi::HBITMAP dib = gdi::CreateDIBSection({}, &h, gdi::DIB_RGB_COLORS, &bits);
                 gdi::HDC dc = gdi::CreateCompatibleDC({});
                 gdi::HGDIOBJ old = gdi::SelectObject(dc, dib);
                 GpGraphics g;
                 // SelectObject returns the previously selected object; an empty result is treated
                 // as a failed select and skips the graphics creation.
                 bool ok = old && GdipCreateFromHDC(dc, &g) == Ok;
                 if (ok) GdipDeleteGraphics(g);
                 // The original object is put back before the DC and the DIB are deleted.
                 gdi::SelectObject(dc, old);
                 gdi::DeleteDC(dc);
                 gdi::DeleteObject(dib);
                 return ok;
             }},
        Call{"GdipDrawImageRectRect copy", [] { return draw({}); }},
        Call{"GdipDrawImageRectRect bicubic zoom", [] { return draw({.scale = 0.75f}); }},
        Call{"GdipDrawImageRectRect bilinear zoom",
             [] { return draw({.mode = InterpolationMode::Bilinear, .scale = 1.5f}); }},
        Call{"GdipDrawImageRectRect rotated", [] { return draw({.angle = 30}); }},
        Call{"GdipDrawImageRectRect opacity", [] { return draw({.opacity = true}); }},
        Call{"GdipDrawImageRectRect keyed zoom", [] { return draw({.scale = 0.5f, .key = true}); }}),
    faulttest::callName);

} // namespace
