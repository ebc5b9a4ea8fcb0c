/*
 * Builds ImageView tests on a fake host. FakeSite answers the control's ambient queries from
 * public fields and records the events, repaints, property notices and boxes the control sends
 * back. FakeExtender keeps no size of its own: it reads and writes the site's pixel size in the
 * site's units. createInstance wires a control to a site in the host's order and clears the
 * records, and ImageViewTest does this for each test and tears the control down afterwards. The
 * other helpers build bitmap and icon pictures as the control's loaders store them, read pixels
 * back from graphics-library bitmaps, and give a device context over a pixman surface.
 */
#pragma once
// The smallest host an ImageView needs: a site that records what the control
// asks of it, an extender that resizes the control, pictures made in the
// test, and access to the control's private steps.

#include "image_control/control_error.h"
#include "image_control/image_view.h"
#include "platform/common/fault.h"
#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/ole/ole.h"
#include "platform/toolkit/units.h"

#include <gtest/gtest.h>
#include <pixman.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace imgctl {

// The private steps that the tests drive one by one.
class ImageViewTestAccess {
  public:
    // Each accessor reads a private member of ImageView or calls a private step directly, so a
    // test can observe one step without the public properties; this compiles only because
    // ImageView grants this class access to its private members.
    static bool prepared(const ImageView& v) { return v.m_bPrepared; }
    static gdip::GpBitmap composed(const ImageView& v) { return v.m_hBitmap; }
    static gdip::GpBitmap pictureBitmap(const ImageView& v) { return v.m_hPictureBitmap; }
    static gdip::GpImageAttributes pictureAttributes(const ImageView& v) { return v.m_hPictureAttributes; }
    static gdip::GpImageAttributes opacityAttributes(const ImageView& v) { return v.m_hAttributes; }
    static gdi::HBITMAP cache(const ImageView& v) { return v.m_hAutoRedrawDib; }
    static std::int16_t downButton(const ImageView& v) { return v.m_iDownButton; }
    static wic::ImagingFactory factory(const ImageView& v) { return v.m_pWicFactory; }
    // Writes the field directly, bypassing the Opacity setter; the layered and leak tests use it
    // to store 3, a value beyond the byte range.
    static void setOpacityMember(ImageView& v, float value) { v.m_sngOpacity = value; }

    static bool hasAlpha(const void* p, std::int32_t n) { return ImageView::pvHasAlpha(p, n); }
    static std::int32_t translateColor(std::int32_t c, float a) { return ImageView::pvTranslateColor(c, a); }
    static std::int32_t himetricToPixel(const ImageView& v, float h) { return v.pvHimetricToPixel(h); }
    static std::int32_t scaleModeFromUnits(const std::string& s) {
        return ImageView::pvScaleModeFromUnits(s);
    }
    static bool preparePicture(ImageView& v, const PictureRef& p, std::int32_t key, gdip::GpBitmap& bitmap,
                               gdip::GpImageAttributes& attributes) {
        return v.pvPreparePicture(p, key, bitmap, attributes);
    }
    static bool createDib(ImageView& v, std::int32_t w, std::int32_t h, gdi::HBITMAP& dib, void*& bits) {
        // The device context argument is left empty, so the DIB is made without a reference
        // context.
        return v.pvCreateDib({}, w, h, dib, bits);
    }
};

namespace test {

using Access = ImageViewTestAccess;

class FakeSite;

// Width and Height convert between pixels and the unit that the site's ambient scale units name,
// so the extender and the site always describe the same size.
class FakeExtender : public toolkit::ControlExtender {
  public:
    explicit FakeExtender(FakeSite& site) : m_site(site) {}
    // Reports the public flag; the layered tests clear it before they run.
    bool IsStandard() const override { return standard; }
    float Left() const override { return 0; }
    void Left(float) override {}
    float Top() const override { return 0; }
    void Top(float) override {}
    float Width() const override;
    void Width(float value) override;
    float Height() const override;
    void Height(float value) override;
    bool Visible() const override { return true; }
    void Visible(bool) override {}

    bool standard = true;
    // Counts every Width or Height write, including those made before a control is attached;
    // createInstance does not reset it.
    int resizes = 0;

  private:
    FakeSite& m_site;
};

struct RaisedEvent {
    std::string name;
};

// Every query is answered from a public field the test sets. ScaleMode always reports pixels, so
// ScaleWidth and ScaleHeight are the pixel size itself.
class FakeSite : public toolkit::ControlSite {
  public:
    using Handler = std::function<void(std::string_view name, toolkit::EventArgs args)>;

    FakeSite() : extender(*this) {}

    void RaiseEvent(std::string_view name, toolkit::EventArgs args) override {
        // The name is recorded before the handler runs, so an event whose handler throws still
        // appears in the list.
        events.push_back(std::string(name));
        if (handler) handler(name, args);
    }
    std::string AmbientScaleUnits() const override { return units; }
    bool AmbientUserMode() const override { return userMode; }
    gdi::HWND hWnd() const override { return ownWindow; }
    gdi::HWND ContainerHwnd() const override { return containerWindow; }
    std::int32_t BackStyle() const override { return backStyle; }
    void BackStyle(std::int32_t value) override { backStyle = value; }
    toolkit::ControlExtender& Extender() override { return extender; }
    std::int32_t ScaleMode() const override { return toolkit::vbPixels; }
    float ScaleWidth() const override { return pixelWidth; }
    float ScaleHeight() const override { return pixelHeight; }
    float ScaleX(float v, std::int32_t from, std::int32_t to) const override {
        return toolkit::convertScale(v, from, to, toolkit::Axis::Horizontal);
    }
    float ScaleY(float v, std::int32_t from, std::int32_t to) const override {
        return toolkit::convertScale(v, from, to, toolkit::Axis::Vertical);
    }
    void Refresh() override { ++repaintRequests; }
    void DrawBox(float x1, float y1, float x2, float y2, std::uint32_t color) override {
        // Each box is stored as its four coordinates followed by the colour converted to float.
        boxes.push_back({x1, y1, x2, y2, static_cast<float>(color)});
    }
    void PropertyChanged(std::string_view) override { ++notices; }
    float TwipsPerPixelX() const override { return twipsPerPixel; }
    float TwipsPerPixelY() const override { return twipsPerPixel; }

    // Parses the units string with the control's own routine, so the extender converts sizes
    // exactly as the control reads its ambient units.
    std::int32_t unitMode() const { return Access::scaleModeFromUnits(units); }

    Handler handler;
    std::vector<std::string> events;
    std::string units = "Pixel";
    bool userMode = true;
    gdi::HWND ownWindow;
    gdi::HWND containerWindow;
    std::int32_t backStyle = 1;
    FakeExtender extender;
    // Null until createInstance finishes; while it is null, size writes through the extender do
    // not call back into the control.
    toolkit::UserControl* control = nullptr;
    int repaintRequests = 0;
    int notices = 0;
    std::vector<std::array<float, 5>> boxes;
    // The control's inner size in its own pixels.
    float pixelWidth = 0;
    float pixelHeight = 0;
    // Serves both axes; the default of 15 holds unless a test changes it.
    float twipsPerPixel = 15;
};

inline float FakeExtender::Width() const {
    return toolkit::convertScale(m_site.pixelWidth, toolkit::vbPixels, m_site.unitMode(),
                                 toolkit::Axis::Horizontal);
}

inline float FakeExtender::Height() const {
    return toolkit::convertScale(m_site.pixelHeight, toolkit::vbPixels, m_site.unitMode(),
                                 toolkit::Axis::Vertical);
}

// Converts from the site's unit to pixels, stores the result in the site, and then, once a control
// is attached, lets it react through UserControl_Resize.
inline void FakeExtender::Width(float value) {
    m_site.pixelWidth =
        toolkit::convertScale(value, m_site.unitMode(), toolkit::vbPixels, toolkit::Axis::Horizontal);
    ++resizes;
    if (m_site.control) m_site.control->UserControl_Resize();
}

inline void FakeExtender::Height(float value) {
    m_site.pixelHeight =
        toolkit::convertScale(value, m_site.unitMode(), toolkit::vbPixels, toolkit::Axis::Vertical);
    ++resizes;
    if (m_site.control) m_site.control->UserControl_Resize();
}

// Makes `view` a control of w x h pixels on `site`, as the host creates a new
// instance, and forgets what the site recorded meanwhile.
inline void createInstance(FakeSite& site, ImageView& view, float w, float h) {
    site.pixelWidth = w;
    site.pixelHeight = h;
    view.UserControl_Initialize(site);
    view.UserControl_InitProperties();
    // The pointer is set only after initialisation. Any resize made while the control initialises
    // is stored in the site but does not re-enter UserControl_Resize.
    site.control = &view;
    // Clearing the records here means a test sees only what it causes itself.
    site.events.clear();
    site.repaintRequests = 0;
    site.notices = 0;
}

// A control of w x h pixels, created as the host creates a new instance.
class ImageViewTest : public ::testing::Test {
  protected:
    // Defaults to a 100 x 80 pixel control.
    explicit ImageViewTest(float w = 100, float h = 80) { createInstance(site, view, w, h); }
    ~ImageViewTest() override {
        view.UserControl_Terminate();
        // Runs after the control is terminated and clears any fault still armed, so no refusal
        // carries over into the next test.
        fault::clearAll();
    }

    FakeSite site;
    ImageView view;
};

// Straight 0xAARRGGBB to the premultiplied pixel bytes that the loaders store.
inline std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    // Rounds to the nearest value. With a = 0x80 and a channel of 0xFF, (255 × 128 + 127) / 255 =
    // 128, so 0x80FF0000 becomes 0x80800000. An alpha of 0xFF keeps every channel and an alpha of
    // 0 zeroes them.
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (mul((argb >> 16) & 0xFF) << 16) | (mul((argb >> 8) & 0xFF) << 8) | mul(argb & 0xFF);
}

// A 32-bit top-down DIB section holding `pixels` as they are.
inline gdi::HBITMAP makeDib(int w, int h, const std::vector<std::uint32_t>& pixels) {
    gdi::BitmapInfoHeader header;
    header.width = w;
    // A negative height makes the rows run top-down, so the first row of `pixels` is the top row.
    header.height = -h;
    header.bitCount = 32;
    header.sizeImage = static_cast<std::uint32_t>(w * h * 4);
    void* bits = nullptr;
    gdi::HBITMAP dib = gdi::CreateDIBSection({}, &header, gdi::DIB_RGB_COLORS, &bits);
    // Copies pixels.size() values of four bytes each, so `pixels` must hold no more than w × h
    // entries; an empty vector leaves the DIB as it was created.
    if (dib && !pixels.empty()) std::memcpy(bits, pixels.data(), pixels.size() * 4);
    return dib;
}

// A picture that owns an icon made of `colour` (may be none) and `mask`,
// which it deletes.
inline PictureRef makeIconPicture(gdi::HBITMAP colour, gdi::HBITMAP mask) {
    gdi::IconInfo info{true, 0, 0, mask, colour};
    gdi::HICON icon = gdi::CreateIconIndirect(&info);
    // The source bitmaps are deleted as soon as the icon exists; the LiveObjects count test
    // expects only the icon to remain.
    gdi::DeleteObject(colour);
    gdi::DeleteObject(mask);
    PictureRef picture;
    ole::OleCreatePictureIndirect({16, ole::PictureKind::Icon, icon.value, {}}, true, &picture);
    return picture;
}

// An icon-kind picture as the control's loaders make it: premultiplied
// colour pixels and an all-zero mask. `straight` holds 0xAARRGGBB values.
inline PictureRef makeIconPicture(int w, int h, const std::vector<std::uint32_t>& straight) {
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t p : straight)
        pixels.push_back(premultiply(p));
    return makeIconPicture(makeDib(w, h, pixels), gdi::CreateBitmap(w, h, 1, 1, nullptr));
}

// Unlike the icon helper, stores `pixels` unchanged, without premultiplying, as a bitmap-kind
// picture.
inline PictureRef makeBitmapPicture(int w, int h, const std::vector<std::uint32_t>& pixels) {
    gdi::HBITMAP dib = makeDib(w, h, pixels);
    PictureRef picture;
    ole::OleCreatePictureIndirect({16, ole::PictureKind::Bitmap, dib.value, {}}, true, &picture);
    return picture;
}

inline std::vector<std::uint32_t> filled(int w, int h, std::uint32_t argb) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), argb);
}

// Straight ARGB of one pixel of a graphics-library bitmap.
inline std::uint32_t pixelOf(gdip::GpBitmap bitmap, int x, int y) {
    // Starts at 0, so a failed read returns 0.
    gdip::ARGB c = 0;
    gdip::GdipBitmapGetPixel(bitmap, x, y, &c);
    return c;
}

inline float widthOf(gdip::GpBitmap bitmap) {
    float w = 0, h = 0;
    // Both dimensions are read and only the width is returned; if the call fails the result is 0.
    gdip::GdipGetImageDimension(bitmap, &w, &h);
    return w;
}

inline float heightOf(gdip::GpBitmap bitmap) {
    float w = 0, h = 0;
    // Both dimensions are read and only the height is returned; if the call fails the result is 0.
    gdip::GdipGetImageDimension(bitmap, &w, &h);
    return h;
}

// A premultiplied pixman surface with a device context that paints into it.
class Surface {
  public:
    Surface(int w, int h, std::uint32_t fill = 0)
        : m_image(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, w * 4), &pixman_image_unref) {
        auto* p = reinterpret_cast<std::uint32_t*>(pixman_image_get_data(m_image.get()));
        std::fill(p, p + w * h, fill);
        m_dc = gdi::CreateSurfaceDC(m_image.get(), 0, 0, gdi::RECT{0, 0, w, h});
    }
    // The device context is deleted first, in the body, while the pixman image it paints into
    // still exists; m_image is released afterwards as a member.
    ~Surface() { gdi::DeleteDC(m_dc); }
    gdi::HDC dc() const { return m_dc; }
    // Returns the raw stored word, still premultiplied, at index y × width + x.
    std::uint32_t at(int x, int y) const {
        auto* p = reinterpret_cast<const std::uint32_t*>(pixman_image_get_data(m_image.get()));
        return p[y * pixman_image_get_width(m_image.get()) + x];
    }

  private:
    std::unique_ptr<pixman_image_t, decltype(&pixman_image_unref)> m_image;
    gdi::HDC m_dc;
};

} // namespace test
} // namespace imgctl
