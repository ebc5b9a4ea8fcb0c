/*
 * Arms each named fault once and checks that the matching call fails once, then acts normally.
 * Every parameter pairs a fault name with a lambda that makes the call and reports success.
 * TearDown clears all armings, so an unused one cannot carry into the next test.
 */
#include "platform/common/fault.h"
#include "platform/ole/ole.h"
#include "tests/platform/gdi/dib_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Refusable {
    const char* fault;
    std::function<bool()> succeeds; // makes the call once; true when it succeeded
};

class OleFaultHook : public testing::TestWithParam<Refusable> {
  protected:
    void TearDown() override { fault::clearAll(); }
};

TEST_P(OleFaultHook, RefusesTheArmedOperationOnly) {
    const Refusable& r = GetParam();
    // A count of 1 refuses only the next matching operation.
    fault::arm(r.fault, 1);
    EXPECT_FALSE(r.succeeds()) << r.fault;
    EXPECT_TRUE(r.succeeds()) << r.fault << " acts again once the arming is used up";
}

// The result is unchecked. Only render is armed in the case that uses this helper, so creation is
// expected to succeed.
std::shared_ptr<ole::Picture> emptyBitmapPicture() {
    gdi::HBITMAP bitmap = gdi::CreateBitmap(1, 1, 1, 32, nullptr);
    std::shared_ptr<ole::Picture> picture;
    ole::OleCreatePictureIndirect({16, ole::PictureKind::Bitmap, bitmap.value, {}}, true, &picture);
    return picture;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, OleFaultHook,
    testing::Values(Refusable{"ole.OleCreatePictureIndirect",
                              [] {
                                  gdi::HBITMAP bitmap = gdi::CreateBitmap(1, 1, 1, 32, nullptr);
                                  std::shared_ptr<ole::Picture> picture;
                                  HRESULT hr = ole::OleCreatePictureIndirect(
                                      {16, ole::PictureKind::Bitmap, bitmap.value, {}}, true, &picture);
                                  // A refused creation leaves the bitmap with the caller, so it is
                                  // deleted here.
                                  if (FAILED(hr)) gdi::DeleteObject(bitmap);
                                  return SUCCEEDED(hr) && picture;
                              }},
                    Refusable{"ole.Picture.render",
                              [] {
                                  std::shared_ptr<ole::Picture> picture = emptyBitmapPicture();
                                  gditest::DibDc target(1, 1);
                                  // 26 HIMETRIC is one pixel at 96 dpi; the source starts at the
                                  // top and has a negative height.
                                  return SUCCEEDED(picture->render(target.dc(), 0, 0, 1, 1, 0, 26, 26, -26));
                              }},
                    Refusable{"ole.OleTranslateColor",
                              [] {
                                  gdi::COLORREF out;
                                  return SUCCEEDED(ole::OleTranslateColor(0x8000000F, {}, &out));
                              }},
                    Refusable{"ole.SHCreateMemStream",
                              [] {
                                  const std::uint8_t byte = 1;
                                  return ole::SHCreateMemStream(&byte, 1) != nullptr;
                              }},
                    Refusable{"ole.Stream.read",
                              [] {
                                  const std::uint8_t byte = 1;
                                  std::uint8_t out;
                                  // Only the read is armed, so the stream itself is made and the
                                  // dereference has an object.
                                  return ole::SHCreateMemStream(&byte, 1)->read(&out, 1, nullptr) == S_OK;
                              }},
                    Refusable{"ole.CreateRecording",
                              [] {
                                  ole::HRECORDING r = ole::CreateRecording({1, 1, {}});
                                  // The handle is deleted at once; only whether one came back
                                  // matters.
                                  ole::DeleteRecording(r);
                                  return bool(r);
                              }}),
    [](const auto& c) {
        std::string name = c.param.fault;
        // Drops the layer prefix and turns the remaining dots into underscores, since gtest
        // parameter names take only letters, digits and underscores. For example,
        // ole.Picture.render becomes Picture_render.
        name = name.substr(name.find('.') + 1);
        for (char& ch : name)
            if (ch == '.') ch = '_';
        return name;
    });

} // namespace
