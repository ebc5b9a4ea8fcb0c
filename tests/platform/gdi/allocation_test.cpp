// Every allocation of a gdi call refused in turn: the call gives its failure
// value, lets no exception out and keeps nothing.

#include "platform/gdi/gdi.h"
#include "tests/platform/common/refused_allocations.h"
#include "tests/platform/gdi/dib_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using gditest::DibDc;

using faulttest::Call;

// Each parameter is one gdi call wrapped as an attempt that frees what it made.
class GdiAllocation : public testing::TestWithParam<Call> {};

// gdi::liveObjectCount is the live count, so any gdi object left behind after a refused allocation
// shows up as a difference from the count taken after the fully granted run.
TEST_P(GdiAllocation, RefusedMemoryBecomesTheFailureValue) {
    const Call& c = GetParam();
    faulttest::refuseEachAllocation(c.what, c.attempt, gdi::liveObjectCount);
}

// Source-over with full constant alpha (255) and per-pixel alpha, in the field order operation,
// flags, constant alpha, alpha format.
const gdi::BlendFunction kOver{0, 0, 255, gdi::AC_SRC_ALPHA};

// Builds a 2×2 icon from a 1-bit mask and a 32-bit colour bitmap. If either bitmap was refused, it
// gives a none icon without calling CreateIconIndirect. Both bitmaps are deleted in every case, so
// the icon is the only thing left for the caller to destroy.
bool makeIcon(gdi::HICON* out) {
    gdi::HBITMAP mask = gdi::CreateBitmap(2, 2, 1, 1, nullptr);
    gdi::HBITMAP colour = gdi::CreateBitmap(2, 2, 1, 32, nullptr);
    gdi::IconInfo parts{true, 0, 0, mask, colour};
    *out = mask && colour ? gdi::CreateIconIndirect(&parts) : gdi::HICON{};
    gdi::DeleteObject(mask);
    gdi::DeleteObject(colour);
    return bool(*out);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, GdiAllocation,
    testing::Values(
        Call{"CreateSolidBrush",
             [] {
                 // Every attempt deletes what it made before returning. This keeps the live count
                 // equal from one attempt to the next, which refuseEachAllocation requires.
                 gdi::HBRUSH b = gdi::CreateSolidBrush(0x123456);
                 gdi::DeleteObject(b);
                 return bool(b);
             }},
        Call{"GetDC",
             [] {
                 gdi::HDC dc = gdi::GetDC({});
                 gdi::ReleaseDC({}, dc);
                 return bool(dc);
             }},
        Call{"CreateCompatibleDC",
             [] {
                 gdi::HDC dc = gdi::CreateCompatibleDC({});
                 gdi::DeleteDC(dc);
                 return bool(dc);
             }},
        Call{"CreateSurfaceDC",
             [] {
                 // pixman is a C library and does not go through the replaced operator new, so
                 // creating the 1×1 image (stride 4 bytes, over this stack pixel) is never
                 // refused. Only CreateSurfaceDC's own allocations are counted.
                 std::uint32_t pixel = 0;
                 pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &pixel, 4);
                 gdi::HDC dc = gdi::CreateSurfaceDC(image, 0, 0, gdi::RECT{0, 0, 1, 1});
                 gdi::DeleteDC(dc);
                 pixman_image_unref(image);
                 return bool(dc);
             }},
        Call{"CreateDIBSection",
             [] {
                 // A 3×2 top-down 32-bit header, as the shared fixture builds it.
                 gdi::BitmapInfoHeader h = gditest::topDownHeader(3, 2);
                 void* bits;
                 gdi::HBITMAP b = gdi::CreateDIBSection({}, &h, gdi::DIB_RGB_COLORS, &bits);
                 gdi::DeleteObject(b);
                 return bool(b);
             }},
        Call{"CreateBitmap",
             [] {
                 // Both depths that CreateBitmap accepts are tried. The attempt succeeds only if
                 // both bitmaps were made.
                 gdi::HBITMAP mono = gdi::CreateBitmap(3, 2, 1, 1, nullptr);
                 gdi::HBITMAP colour = gdi::CreateBitmap(3, 2, 1, 32, nullptr);
                 gdi::DeleteObject(mono);
                 gdi::DeleteObject(colour);
                 return mono && colour;
             }},
        Call{"FillRect",
             [] {
                 DibDc target(2, 2);
                 gdi::HBRUSH b = gdi::CreateSolidBrush(0);
                 gdi::RECT r{0, 0, 2, 2};
                 bool ok = gdi::FillRect(target.dc(), &r, b);
                 gdi::DeleteObject(b);
                 return ok;
             }},
        Call{"CreateIconIndirect",
             [] {
                 gdi::HICON icon;
                 bool ok = makeIcon(&icon);
                 gdi::DestroyIcon(icon);
                 return ok;
             }},
        Call{"GetIconInfo",
             [] {
                 // If the icon cannot be made, GetIconInfo is never reached, and the attempt
                 // counts as a failure.
                 gdi::HICON icon;
                 if (!makeIcon(&icon)) return false;
                 gdi::IconInfo out;
                 bool ok = gdi::GetIconInfo(icon, &out);
                 // The mask and colour bitmaps that GetIconInfo hands out are deleted here, so the
                 // live count returns to its start.
                 if (ok) {
                     gdi::DeleteObject(out.mask);
                     gdi::DeleteObject(out.colour);
                 }
                 gdi::DestroyIcon(icon);
                 return ok;
             }},
        Call{"AlphaBlend",
             [] {
                 // Two 2×2 DCs are blended whole, with no stretching, so the only way to fail is a
                 // refused allocation.
                 DibDc a(2, 2), b(2, 2);
                 return gdi::AlphaBlend(a.dc(), 0, 0, 2, 2, b.dc(), 0, 0, 2, 2, kOver);
             }},
        Call{"registerWindow",
             [] {
                 gdi::HWND w = gdi::registerWindow({});
                 gdi::unregisterWindow(w);
                 return bool(w);
             }},
        Call{"UpdateLayeredWindow",
             [] {
                 // A 2×2 layered window (WS_EX_LAYERED) gives UpdateLayeredWindow a target that
                 // takes an ULW_ALPHA update.
                 gdi::HWND w = gdi::registerWindow({{}, {}, {2, 2}, 0, gdi::WS_EX_LAYERED});
                 DibDc source(2, 2);
                 gdi::POINT p;
                 gdi::SIZE s{2, 2};
                 bool ok =
                     gdi::UpdateLayeredWindow(w, {}, &p, &s, source.dc(), &p, 0, &kOver, gdi::ULW_ALPHA);
                 gdi::unregisterWindow(w);
                 return ok;
             }},
        Call{"GlobalAlloc",
             [] {
                 gdi::HGLOBAL block = gdi::GlobalAlloc(0x2002, 16);
                 gdi::GlobalFree(block);
                 return bool(block);
             }},
        // A block the clipboard did not take stays the caller's to free.
        Call{"SetClipboardData",
             [] {
                 // If opening the clipboard fails, nothing has been made yet, so returning false
                 // keeps the live count. Emptying the clipboard before and after is relied on to
                 // drop any block it took, so the count comes back.
                 if (!gdi::OpenClipboard({})) return false;
                 gdi::EmptyClipboard();
                 gdi::HGLOBAL block = gdi::GlobalAlloc(0x2002, 16);
                 bool ok = block && gdi::SetClipboardData(8, block);
                 if (!ok) gdi::GlobalFree(block);
                 gdi::EmptyClipboard();
                 gdi::CloseClipboard();
                 return ok;
             }},
        Call{"GetModuleHandleA",
             [] {
                 // The name is too long for a short string, so the string itself allocates, and
                 // those allocations are among the ones refused. The lookup uses upper case and a
                 // ".DLL" suffix, and it must still find the noted module for the fully granted
                 // run to succeed.
                 return gdi::noteModuleLoaded("a module with a name too long to fit a short string") &&
                        gdi::GetModuleHandleA("A MODULE WITH A NAME TOO LONG TO FIT A SHORT STRING.DLL");
             }}),
    faulttest::callName);

} // namespace
