// Three instances on a headless form, painted by the toolkit, checked in the
// framebuffer: where each picture must show and where the form must show
// through.

#include "image_control/image_view.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/toolkit/app.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/hosted_control.h"
#include "testing/test_pictures.h"

#include <gtest/gtest.h>

namespace imgctl::test {
namespace {

constexpr std::uint32_t kBack = 0x404040;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;

// 120 x 80: a transparent 20 x 20 top-left corner, red left half, green right.
std::vector<std::uint8_t> halvesPng() {
    return testpictures::encodePng(testpictures::make(120, 80, [](int x, int y) -> std::uint32_t {
        if (x < 20 && y < 20) return 0;
        return x < 60 ? 0xFFFF0000 : 0xFF00FF00;
    }));
}

class FormWithThreeViews : public testing::Test {
  protected:
    FormWithThreeViews() : backend(420, 220), app(backend), form(app), file(halvesPng()) {
        registerImageView();
        form.BackColor(kBack);
    }

    ImageView& add(const char* name, float left, float top, float width = 256, float height = 192) {
        toolkit::HostedControl* host = form.addUserControl(name, kImageViewClassName);
        EXPECT_TRUE(host);
        host->Move(left, top, width, height);
        return *host->as<ImageView>();
    }

    headless::HeadlessBackend backend;
    toolkit::App app;
    toolkit::Form form;
    testpictures::TempFile file;
};

TEST_F(FormWithThreeViews, ShowsEachPictureWhereItLands) {
    ImageView& plain = add("Plain", 10, 10);
    plain.Picture(plain.GdipLoadPicture(file.path()));

    ImageView& turned = add("Turned", 150, 10);
    turned.Zoom(0.5f);
    turned.Rotation(30);
    turned.Picture(plain.Picture());

    ImageView& stretched = add("Stretched", 260, 100, 150, 100);
    stretched.Stretch(true);
    stretched.Picture(plain.Picture());

    form.show();
    app.DoEvents();

    // At zoom 1 the control is the picture's size, its corner transparent.
    EXPECT_EQ(backend.pixel(15, 15), kBack);
    EXPECT_EQ(backend.pixel(40, 50), kRed);
    EXPECT_EQ(backend.pixel(120, 80), kGreen);
    EXPECT_EQ(backend.pixel(135, 50), kBack);

    // Half size, turned 30 degrees clockwise about the centre (180, 30): the
    // red half lies left of the centre, the corners of the control show the
    // form, and the picture's own corners are cut off.
    EXPECT_EQ(backend.pixel(173, 30), kRed);
    EXPECT_EQ(backend.pixel(187, 30), kGreen);
    EXPECT_EQ(backend.pixel(151, 11), kBack);
    EXPECT_EQ(backend.pixel(208, 48), kBack);
    // Clockwise, not counter-clockwise: the right half swings down.
    EXPECT_EQ(backend.pixel(200, 45), kGreen);
    EXPECT_EQ(backend.pixel(200, 15), kBack);

    // Stretched over the area the form gives it, not sized to the picture.
    EXPECT_EQ(backend.pixel(265, 105), kBack);
    EXPECT_EQ(backend.pixel(300, 180), kRed);
    EXPECT_EQ(backend.pixel(400, 180), kGreen);
    EXPECT_EQ(backend.pixel(415, 210), kBack);
}

} // namespace
} // namespace imgctl::test
