/*
 * Tests a window registry that stands in for Win32 window calls. registerWindow takes a parent
 * handle, a position and a size, and optionally a style and an extended style, and returns a
 * handle. The remaining calls look windows up by that handle: style slots, client rectangles,
 * parents, point mapping, and layered-window updates. lastLayeredUpdate reads back what the most
 * recent update stored. Each test unregisters its windows at the end, and an unregistered handle
 * reads as empty or fails.
 */
#include "tests/platform/gdi/dib_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowStyles, ReadAndWriteBySlot) {
    // The two trailing numbers are the style and the extended style. The reads below confirm this:
    // GWL_STYLE gives 0x10000000 and GWL_EXSTYLE gives 0x20.
    gdi::HWND w = gdi::registerWindow({{}, {0, 0}, {10, 10}, 0x10000000, 0x20});
    EXPECT_EQ(gdi::GetWindowLongA(w, gdi::GWL_STYLE), 0x10000000);
    EXPECT_EQ(gdi::GetWindowLongA(w, gdi::GWL_EXSTYLE), 0x20);
    // SetWindowLongA returns the slot's previous value (0x20), not the value just written.
    EXPECT_EQ(gdi::SetWindowLongA(w, gdi::GWL_EXSTYLE, 0x20 | gdi::WS_EX_LAYERED), 0x20);
    // The raw index -20 reads the slot written through GWL_EXSTYLE. The neighbouring index -21
    // holds nothing and reads 0.
    EXPECT_EQ(gdi::GetWindowLongA(w, -20), 0x20 | gdi::WS_EX_LAYERED);
    EXPECT_EQ(gdi::GetWindowLongA(w, -21), 0);
    EXPECT_TRUE(gdi::unregisterWindow(w));
    // Once unregistered, the handle reads 0, and a write reports 0 as its previous value.
    EXPECT_EQ(gdi::GetWindowLongA(w, gdi::GWL_EXSTYLE), 0);
    EXPECT_EQ(gdi::SetWindowLongA(w, gdi::GWL_EXSTYLE, 1), 0);
}

TEST(WindowGeometry, ClientRectParentAndPointMapping) {
    gdi::HWND top = gdi::registerWindow({{}, {100, 50}, {400, 300}});
    // A child's position is relative to its parent, so this child's screen origin is (100 + 20, 50
    // + 10) = (120, 60).
    gdi::HWND child = gdi::registerWindow({top, {20, 10}, {40, 30}});
    gdi::HWND sibling = gdi::registerWindow({top, {200, 100}, {10, 10}});

    gdi::RECT r;
    ASSERT_TRUE(gdi::GetClientRect(child, &r));
    // The client rectangle starts at 0,0 and spans only the size; the position does not appear in
    // it.
    EXPECT_EQ(r, (gdi::RECT{0, 0, 40, 30}));
    EXPECT_EQ(gdi::GetParent(child), top);
    EXPECT_FALSE(gdi::GetParent(top));

    gdi::POINT corners[2] = {{0, 0}, {40, 30}};
    ASSERT_TRUE(gdi::MapWindowPoints(child, gdi::GetParent(child), corners, 2));
    // Mapping to the parent adds the child's offset (20, 10), so the far corner (40, 30) becomes
    // (60, 40).
    EXPECT_EQ(corners[0], (gdi::POINT{20, 10}));
    EXPECT_EQ(corners[1], (gdi::POINT{60, 40}));

    gdi::POINT p{0, 0};
    // An empty destination handle maps to the screen.
    ASSERT_TRUE(gdi::MapWindowPoints(child, {}, &p, 1));
    EXPECT_EQ(p, (gdi::POINT{120, 60})) << "to the screen";
    p = {0, 0};
    ASSERT_TRUE(gdi::MapWindowPoints(child, sibling, &p, 1));
    // The sibling's screen origin is (100 + 200, 50 + 100) = (300, 150), so the screen point (120,
    // 60) becomes (-180, -90) in sibling coordinates.
    EXPECT_EQ(p, (gdi::POINT{120 - 300, 60 - 150}));

    // setWindowGeometry replaces both the position and the size.
    ASSERT_TRUE(gdi::setWindowGeometry(child, {0, 0}, {5, 5}));
    ASSERT_TRUE(gdi::GetClientRect(child, &r));
    EXPECT_EQ(r, (gdi::RECT{0, 0, 5, 5}));

    gdi::unregisterWindow(top);
    EXPECT_FALSE(gdi::GetParent(child)) << "a child whose parent is gone counts as top-level";
    // Mapping from a window that is no longer registered fails.
    EXPECT_FALSE(gdi::MapWindowPoints(top, {}, &p, 1));
    gdi::unregisterWindow(child);
    gdi::unregisterWindow(sibling);
}

TEST(LayeredWindow, UpdateIsRecordedWithTheSourcePixels) {
    gdi::HWND w = gdi::registerWindow({{}, {0, 0}, {2, 1}, 0, gdi::WS_EX_LAYERED});
    // A 3 x 1 source holding the pixel values 1, 2, 3.
    gditest::DibDc source(3, 1, {1, 2, 3});
    gdi::HDC screen = gdi::GetDC({});
    // With origin (1, 0) and a 2 x 1 size, the update takes source pixels x = 1 and x = 2, so the
    // recorded pixels are {2, 3}.
    gdi::POINT position{7, 8}, origin{1, 0};
    gdi::SIZE size{2, 1};
    gdi::BlendFunction blend{0, 0, 128, 1};
    ASSERT_TRUE(gdi::UpdateLayeredWindow(w, screen, &position, &size, source.dc(), &origin, 0, &blend,
                                         gdi::ULW_ALPHA));

    std::optional<gdi::LayeredUpdate> last = gdi::lastLayeredUpdate(w);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->dst, screen);
    EXPECT_EQ(last->position, position);
    EXPECT_EQ(last->size, size);
    EXPECT_EQ(last->srcPoint, origin);
    EXPECT_EQ(last->blend, blend);
    EXPECT_EQ(last->flags, gdi::ULW_ALPHA);
    EXPECT_EQ(last->pixels, (std::vector<std::uint32_t>{2, 3}));

    gdi::ReleaseDC({}, screen);
    gdi::unregisterWindow(w);
}

TEST(LayeredWindow, UpdateNeedsTheLayeredStyleAndASourceInsideItsBitmap) {
    gdi::HWND w = gdi::registerWindow({{}, {0, 0}, {2, 1}});
    gditest::DibDc source(2, 1);
    gdi::POINT position{0, 0}, origin{0, 0};
    gdi::SIZE size{2, 1};
    gdi::BlendFunction blend;
    // Without WS_EX_LAYERED the update fails and nothing is recorded for the window.
    EXPECT_FALSE(gdi::UpdateLayeredWindow(w, {}, &position, &size, source.dc(), &origin, 0, &blend, 2));
    EXPECT_FALSE(gdi::lastLayeredUpdate(w));

    gdi::SetWindowLongA(w, gdi::GWL_EXSTYLE, gdi::WS_EX_LAYERED);
    gdi::SIZE tooBig{3, 1};
    // A width of 3 from origin x = 0 reaches past the 2-pixel-wide source bitmap, so the call is
    // refused. The same call with a width of 2 succeeds.
    EXPECT_FALSE(gdi::UpdateLayeredWindow(w, {}, &position, &tooBig, source.dc(), &origin, 0, &blend, 2));
    EXPECT_TRUE(gdi::UpdateLayeredWindow(w, {}, &position, &size, source.dc(), &origin, 0, &blend, 2));
    gdi::unregisterWindow(w);
}

} // namespace
