/*
 * Checks each named fault point in the gdi layer. Arming a fault with a count of 1 makes the next
 * matching operation fail, and the one after it acts normally. Each Refusable lambda does its
 * operation once, frees what it made and reports success, and the test runs it twice. TearDown
 * clears any arming and closes the clipboard, so a failing case leaves nothing behind for the
 * next. Each case is named by the part of its fault string after the dot.
 */
#include "platform/common/fault.h"
#include "tests/platform/gdi/dib_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using gditest::DibDc;

// A refusable operation, made once; true when it succeeded. Whatever it made is freed.
struct Refusable {
    // The fault point's name for fault::arm, for example "gdi.GetDC".
    const char* fault;
    std::function<bool()> succeeds;
};

class FaultHook : public testing::TestWithParam<Refusable> {
  protected:
    // TearDown runs even after a failed expectation. It also closes a clipboard left open by a
    // refused CloseClipboard.
    void TearDown() override {
        fault::clearAll();
        gdi::CloseClipboard();
    }
};

TEST_P(FaultHook, RefusesTheArmedOperationOnly) {
    const Refusable& r = GetParam();
    // A count of 1 allows exactly one refusal. After that, the second call must succeed.
    fault::arm(r.fault, 1);
    EXPECT_FALSE(r.succeeds()) << r.fault;
    EXPECT_TRUE(r.succeeds()) << r.fault << " acts again once the arming is used up";
}

bool withOpenClipboard(const std::function<bool()>& step) {
    // If opening is refused, the step never runs and the result is false. This is how the
    // OpenClipboard case sees its fault.
    if (!gdi::OpenClipboard({})) return false;
    bool ok = step();
    gdi::CloseClipboard();
    return ok;
}

// The over operation shared by the AlphaBlend and UpdateLayeredWindow cases.
const gdi::BlendFunction kOver{0, 0, 255, gdi::AC_SRC_ALPHA};

INSTANTIATE_TEST_SUITE_P(
    Operations, FaultHook,
    testing::Values(Refusable{"gdi.GetDC",
                              [] {
                                  gdi::HDC dc = gdi::GetDC({});
                                  gdi::ReleaseDC({}, dc);
                                  // The context is released before returning. A null handle means
                                  // GetDC was refused.
                                  return bool(dc);
                              }},
                    Refusable{"gdi.CreateCompatibleDC",
                              [] {
                                  gdi::HDC dc = gdi::CreateCompatibleDC({});
                                  gdi::DeleteDC(dc);
                                  return bool(dc);
                              }},
                    Refusable{"gdi.CreateSurfaceDC",
                              [] {
                                  std::uint32_t pixel = 0;
                                  pixman_image_t* image =
                                      pixman_image_create_bits(PIXMAN_a8r8g8b8, 1, 1, &pixel, 4);
                                  gdi::HDC dc = gdi::CreateSurfaceDC(image, 0, 0, gdi::RECT{0, 0, 1, 1});
                                  gdi::DeleteDC(dc);
                                  pixman_image_unref(image);
                                  return bool(dc);
                              }},
                    Refusable{"gdi.SelectObject",
                              [] {
                                  gditest::Dib dib(1, 1);
                                  gdi::HDC dc = gdi::CreateCompatibleDC({});
                                  gdi::HGDIOBJ old = gdi::SelectObject(dc, dib.handle());
                                  gdi::SelectObject(dc, old);
                                  gdi::DeleteDC(dc);
                                  // old is the stock object handed back by the first select, or
                                  // null when that select was refused.
                                  return bool(old);
                              }},
                    // A refused release leaves the object, which the second try frees.
                    Refusable{"gdi.DeleteDC",
                              [] {
                                  gdi::HDC dc = gdi::CreateCompatibleDC({});
                                  bool ok = gdi::DeleteDC(dc);
                                  // On the armed run, the first DeleteDC is refused and the second
                                  // frees the context, so the lambda returns false. On the next
                                  // run the first call succeeds and the lambda returns true. The
                                  // second call is both the cleanup and the check.
                                  return ok || !gdi::DeleteDC(dc);
                              }},
                    Refusable{"gdi.DeleteObject",
                              [] {
                                  gdi::HBRUSH brush = gdi::CreateSolidBrush(0);
                                  bool ok = gdi::DeleteObject(brush);
                                  return ok || !gdi::DeleteObject(brush);
                              }},
                    Refusable{"gdi.DestroyIcon",
                              [] {
                                  // A monochrome mask one pixel wide and two high, so it holds an
                                  // AND half and an XOR half.
                                  gdi::HBITMAP mask = gdi::CreateBitmap(1, 2, 1, 1, nullptr);
                                  gdi::IconInfo parts{true, 0, 0, mask, {}};
                                  gdi::HICON icon = gdi::CreateIconIndirect(&parts);
                                  // The mask can be deleted at once because the icon keeps its own
                                  // copy.
                                  gdi::DeleteObject(mask);
                                  bool ok = gdi::DestroyIcon(icon);
                                  return ok || !gdi::DestroyIcon(icon);
                              }},
                    Refusable{"gdi.CreateDIBSection",
                              [] {
                                  gdi::BitmapInfoHeader h = gditest::topDownHeader(1, 1);
                                  void* bits;
                                  gdi::HBITMAP b = gdi::CreateDIBSection({}, &h, gdi::DIB_RGB_COLORS, &bits);
                                  gdi::DeleteObject(b);
                                  return bool(b);
                              }},
                    Refusable{"gdi.CreateBitmap",
                              [] {
                                  // One bit per pixel, unlike the 32-bit bitmaps elsewhere.
                                  gdi::HBITMAP b = gdi::CreateBitmap(1, 1, 1, 1, nullptr);
                                  gdi::DeleteObject(b);
                                  return bool(b);
                              }},
                    Refusable{"gdi.GetDIBits",
                              [] {
                                  gditest::Dib dib(1, 1);
                                  gdi::BitmapInfoHeader h = gditest::topDownHeader(1, 1);
                                  std::uint32_t row;
                                  // One scan line is asked for, so 1 means the copy happened.
                                  return gdi::GetDIBits({}, dib.handle(), 0, 1, &row, &h,
                                                        gdi::DIB_RGB_COLORS) == 1;
                              }},
                    Refusable{"gdi.CreateSolidBrush",
                              [] {
                                  gdi::HBRUSH b = gdi::CreateSolidBrush(0);
                                  gdi::DeleteObject(b);
                                  return bool(b);
                              }},
                    Refusable{"gdi.FillRect",
                              [] {
                                  DibDc target(1, 1);
                                  gdi::HBRUSH b = gdi::CreateSolidBrush(0);
                                  gdi::RECT r{0, 0, 1, 1};
                                  bool ok = gdi::FillRect(target.dc(), &r, b);
                                  gdi::DeleteObject(b);
                                  return ok;
                              }},
                    Refusable{"gdi.CreateIconIndirect",
                              [] {
                                  gdi::HBITMAP mask = gdi::CreateBitmap(1, 2, 1, 1, nullptr);
                                  gdi::IconInfo parts{true, 0, 0, mask, {}};
                                  gdi::HICON icon = gdi::CreateIconIndirect(&parts);
                                  gdi::DestroyIcon(icon);
                                  gdi::DeleteObject(mask);
                                  return bool(icon);
                              }},
                    Refusable{"gdi.GetIconInfo",
                              [] {
                                  gdi::HBITMAP mask = gdi::CreateBitmap(1, 2, 1, 1, nullptr);
                                  gdi::IconInfo parts{true, 0, 0, mask, {}};
                                  gdi::HICON icon = gdi::CreateIconIndirect(&parts);
                                  gdi::IconInfo out;
                                  bool ok = gdi::GetIconInfo(icon, &out);
                                  // GetIconInfo hands out a new mask bitmap that the caller must
                                  // delete. This icon is monochrome, so there is no colour bitmap
                                  // to free.
                                  if (ok) gdi::DeleteObject(out.mask);
                                  gdi::DestroyIcon(icon);
                                  gdi::DeleteObject(mask);
                                  return ok;
                              }},
                    Refusable{"gdi.AlphaBlend",
                              [] {
                                  DibDc a(1, 1), b(1, 1);
                                  // Both contexts and their DIBs are freed by the DibDc
                                  // destructors when the lambda returns.
                                  return gdi::AlphaBlend(a.dc(), 0, 0, 1, 1, b.dc(), 0, 0, 1, 1, kOver);
                              }},
                    Refusable{"gdi.SetWindowLongA",
                              [] {
                                  gdi::HWND w = gdi::registerWindow({});
                                  // The setter's result is ignored. A refusal shows up as the
                                  // stored value not reading back as 1.
                                  gdi::SetWindowLongA(w, gdi::GWL_EXSTYLE, 1);
                                  bool ok = gdi::GetWindowLongA(w, gdi::GWL_EXSTYLE) == 1;
                                  gdi::unregisterWindow(w);
                                  return ok;
                              }},
                    Refusable{"gdi.GetClientRect",
                              [] {
                                  gdi::HWND w = gdi::registerWindow({});
                                  gdi::RECT r;
                                  bool ok = gdi::GetClientRect(w, &r);
                                  gdi::unregisterWindow(w);
                                  return ok;
                              }},
                    Refusable{"gdi.MapWindowPoints",
                              [] {
                                  gdi::POINT p;
                                  return gdi::MapWindowPoints({}, {}, &p, 1);
                              }},
                    Refusable{"gdi.UpdateLayeredWindow",
                              [] {
                                  // Registered with WS_EX_LAYERED, so UpdateLayeredWindow has a
                                  // layered window to update.
                                  gdi::HWND w = gdi::registerWindow({{}, {}, {1, 1}, 0, gdi::WS_EX_LAYERED});
                                  DibDc source(1, 1);
                                  gdi::POINT p;
                                  gdi::SIZE s{1, 1};
                                  bool ok = gdi::UpdateLayeredWindow(w, {}, &p, &s, source.dc(), &p, 0,
                                                                     &kOver, gdi::ULW_ALPHA);
                                  gdi::unregisterWindow(w);
                                  return ok;
                              }},
                    Refusable{"gdi.GlobalAlloc",
                              [] {
                                  gdi::HGLOBAL block = gdi::GlobalAlloc(0x2002, 1);
                                  gdi::GlobalFree(block);
                                  return bool(block);
                              }},
                    Refusable{"gdi.GlobalLock",
                              [] {
                                  gdi::HGLOBAL block = gdi::GlobalAlloc(0x2002, 1);
                                  // A refused lock shows up as a null pointer.
                                  bool ok = gdi::GlobalLock(block) != nullptr;
                                  gdi::GlobalFree(block);
                                  return ok;
                              }},
                    Refusable{"gdi.OpenClipboard", [] { return withOpenClipboard([] { return true; }); }},
                    Refusable{"gdi.EmptyClipboard",
                              [] { return withOpenClipboard([] { return gdi::EmptyClipboard(); }); }},
                    Refusable{"gdi.SetClipboardData",
                              [] {
                                  return withOpenClipboard([] {
                                      gdi::HGLOBAL block = gdi::GlobalAlloc(0x2002, 1);
                                      bool ok = gdi::SetClipboardData(gdi::CF_DIB, block);
                                      // An accepted block belongs to the clipboard. A refused one
                                      // is still the caller's and is freed here.
                                      if (!ok) gdi::GlobalFree(block);
                                      return ok;
                                  });
                              }},
                    Refusable{"gdi.CloseClipboard",
                              [] {
                                  // On the armed run this open succeeds, the close is refused, and
                                  // the clipboard stays open. On the second run this open fails
                                  // because the clipboard is already open, its result is ignored,
                                  // and the close succeeds.
                                  gdi::OpenClipboard({});
                                  return gdi::CloseClipboard();
                              }}),
    [](const auto& c) {
        std::string name = c.param.fault;
        // "gdi.SetClipboardData" becomes "SetClipboardData".
        return name.substr(name.find('.') + 1);
    });

} // namespace
