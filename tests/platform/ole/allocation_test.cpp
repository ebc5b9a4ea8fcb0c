// Every allocation of the picture objects' and streams' calls refused in
// turn: each call gives its failure result, lets no exception out and keeps
// nothing.

#include "platform/ole/ole.h"
#include "tests/platform/common/refused_allocations.h"
#include "tests/platform/gdi/dib_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using faulttest::Call;

// Each parameter names one call and carries it as a function that returns whether the call
// succeeded.
class OleAllocation : public testing::TestWithParam<Call> {};

TEST_P(OleAllocation, RefusedMemoryBecomesTheFailureResult) {
    const Call& c = GetParam();
    // The GDI live-object counter goes along with the call, because a refused run must keep
    // nothing.
    faulttest::refuseEachAllocation(c.what, c.attempt, gdi::liveObjectCount);
}

// A picture of `kind` over a new handle, owned by the picture, rendered once.
bool makeAndRender(ole::PictureKind kind) {
    std::uint32_t handle = 0;
    if (kind == ole::PictureKind::Bitmap) {
        handle = gdi::CreateBitmap(2, 2, 1, 32, nullptr).value;
    } else if (kind == ole::PictureKind::Icon) {
        gdi::HBITMAP mask = gdi::CreateBitmap(2, 2, 1, 1, nullptr);
        gdi::HBITMAP colour = gdi::CreateBitmap(2, 2, 1, 32, nullptr);
        gdi::IconInfo parts{true, 0, 0, mask, colour};
        // The icon is made only when both parts exist. The parts are deleted either way, so a
        // refused part leaves nothing behind.
        handle = mask && colour ? gdi::CreateIconIndirect(&parts).value : 0;
        gdi::DeleteObject(mask);
        gdi::DeleteObject(colour);
    } else {
        // This is a 53 x 53 HIMETRIC frame with no fills.
        handle = ole::CreateRecording({53, 53, {}}).value;
    }
    if (!handle) return false;
    std::shared_ptr<ole::Picture> picture;
    // A refused creation leaves the handle with the caller, so it is freed here by the call that
    // matches its kind.
    if (FAILED(ole::OleCreatePictureIndirect({16, kind, handle, {}}, true, &picture))) {
        if (kind == ole::PictureKind::Bitmap) gdi::DeleteObject(gdi::HBITMAP{handle});
        if (kind == ole::PictureKind::Icon) gdi::DestroyIcon(gdi::HICON{handle});
        if (kind == ole::PictureKind::EnhancedMetafile) ole::DeleteRecording(ole::HRECORDING{handle});
        return false;
    }
    gditest::DibDc target(2, 2);
    // Starting the source at the picture's height with a negative height renders it upright into
    // the 2 x 2 target.
    return SUCCEEDED(
        picture->render(target.dc(), 0, 0, 2, 2, 0, picture->height(), picture->width(), -picture->height()));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, OleAllocation,
    testing::Values(Call{"bitmap picture", [] { return makeAndRender(ole::PictureKind::Bitmap); }},
                    Call{"icon picture", [] { return makeAndRender(ole::PictureKind::Icon); }},
                    Call{"recording picture",
                         [] { return makeAndRender(ole::PictureKind::EnhancedMetafile); }},
                    Call{"memory stream",
                         [] {
                             // Only the first three bytes are set and the rest are zero; reading 8
                             // of the 64 bytes must give S_OK.
                             static const std::uint8_t bytes[64] = {1, 2, 3};
                             auto stream = ole::SHCreateMemStream(bytes, sizeof bytes);
                             std::uint8_t out[8];
                             return stream && stream->read(out, sizeof out, nullptr) == S_OK;
                         }},
                    Call{"OleTranslateColor",
                         [] {
                             gdi::COLORREF out;
                             // This is the ButtonFace key from the colour tests, so the
                             // system-colour path runs.
                             return SUCCEEDED(ole::OleTranslateColor(0x8000000F, {}, &out));
                         }}),
    faulttest::callName);

} // namespace
