/*
 * Tests global memory blocks, the clipboard, module lookup and RtlMoveMemory. Blocks count their
 * locks and refuse everything once freed. The Clipboard fixture empties and closes the clipboard
 * around each test. SetClipboardData takes ownership of a block only when it accepts it.
 * clipboardData reads back a format's bytes even while the clipboard is closed.
 */
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GlobalMemory, LockGivesTheBlockUntilItIsFreed) {
    gdi::HGLOBAL block = gdi::GlobalAlloc(gdi::GMEM_MOVEABLE | gdi::GMEM_SHARE, 5);
    ASSERT_TRUE(block);
    EXPECT_EQ(gdi::GlobalSize(block), 5u);
    auto* first = static_cast<char*>(gdi::GlobalLock(block));
    ASSERT_NE(first, nullptr);
    std::memcpy(first, "abcd", 5);
    // Locks stack. Two locks need two unlocks, and a third unlock fails.
    EXPECT_EQ(gdi::GlobalLock(block), first) << "a second lock sees the same bytes";
    EXPECT_TRUE(gdi::GlobalUnlock(block));
    EXPECT_TRUE(gdi::GlobalUnlock(block));
    EXPECT_FALSE(gdi::GlobalUnlock(block)) << "no lock left";
    EXPECT_TRUE(gdi::GlobalFree(block));
    // After the free the handle is dead: a second free fails, Lock returns null and the size is 0.
    EXPECT_FALSE(gdi::GlobalFree(block));
    EXPECT_EQ(gdi::GlobalLock(block), nullptr);
    EXPECT_EQ(gdi::GlobalSize(block), 0u);
}

TEST(GlobalMemory, ZeroInitialisesOnRequest) {
    gdi::HGLOBAL block = gdi::GlobalAlloc(gdi::GMEM_MOVEABLE | gdi::GMEM_ZEROINIT, 64);
    auto* bytes = static_cast<unsigned char*>(gdi::GlobalLock(block));
    EXPECT_EQ(std::count(bytes, bytes + 64, 0), 64);
    gdi::GlobalFree(block);
}

TEST(GlobalMemory, RefusesEmptyAndHugeBlocks) {
    EXPECT_FALSE(gdi::GlobalAlloc(gdi::GMEM_MOVEABLE, 0));
    // 2^40 bytes, one TiB, is refused along with zero.
    EXPECT_FALSE(gdi::GlobalAlloc(gdi::GMEM_MOVEABLE, std::size_t{1} << 40));
}

// Each test starts from a closed, empty clipboard.
class Clipboard : public testing::Test {
  protected:
    void SetUp() override {
        // Closes first in case an earlier test left the clipboard open. The result is ignored
        // because closing an already closed clipboard fails.
        gdi::CloseClipboard();
        ASSERT_TRUE(gdi::OpenClipboard({}));
        ASSERT_TRUE(gdi::EmptyClipboard());
        ASSERT_TRUE(gdi::CloseClipboard());
    }
    // Reusing SetUp leaves the clipboard empty and closed for whatever test runs next.
    void TearDown() override { SetUp(); }

    static gdi::HGLOBAL blockWith(const char* text) {
        // The block holds the text without its terminating NUL. textOf uses the stored size, so
        // none is needed.
        gdi::HGLOBAL block = gdi::GlobalAlloc(0x2002, std::strlen(text));
        std::memcpy(gdi::GlobalLock(block), text, std::strlen(text));
        gdi::GlobalUnlock(block);
        return block;
    }
    static std::string textOf(unsigned format) {
        auto data = gdi::clipboardData(format);
        return data ? std::string(reinterpret_cast<const char*>(data->data()), data->size()) : "<none>";
    }
};

TEST_F(Clipboard, OwnsTheBlockItAccepts) {
    gdi::HGLOBAL block = blockWith("pixels");
    ASSERT_TRUE(gdi::OpenClipboard({}));
    ASSERT_TRUE(gdi::EmptyClipboard());
    ASSERT_TRUE(gdi::SetClipboardData(gdi::CF_DIB, block));
    ASSERT_TRUE(gdi::CloseClipboard());

    EXPECT_EQ(textOf(gdi::CF_DIB), "pixels");
    EXPECT_EQ(textOf(gdi::CF_DIBV5), "<none>");
    // Once accepted, the block is refused by GlobalFree and GlobalLock alike.
    EXPECT_FALSE(gdi::GlobalFree(block)) << "the block is the clipboard's now";
    EXPECT_EQ(gdi::GlobalLock(block), nullptr);
}

TEST_F(Clipboard, ARefusedBlockStaysTheCallers) {
    gdi::HGLOBAL block = blockWith("x");
    EXPECT_FALSE(gdi::SetClipboardData(gdi::CF_DIB, block)) << "the clipboard is not open";
    EXPECT_EQ(textOf(gdi::CF_DIB), "<none>");
    // The refused block is still the caller's to free.
    EXPECT_TRUE(gdi::GlobalFree(block));
}

TEST_F(Clipboard, NewDataReplacesAFormatAndEmptyingClearsAll) {
    ASSERT_TRUE(gdi::OpenClipboard({}));
    ASSERT_TRUE(gdi::SetClipboardData(gdi::CF_DIB, blockWith("old")));
    // A second block for the same format replaces the first.
    ASSERT_TRUE(gdi::SetClipboardData(gdi::CF_DIB, blockWith("new")));
    ASSERT_TRUE(gdi::SetClipboardData(gdi::CF_DIBV5, blockWith("v5")));
    EXPECT_EQ(textOf(gdi::CF_DIB), "new");
    EXPECT_EQ(textOf(gdi::CF_DIBV5), "v5");
    ASSERT_TRUE(gdi::EmptyClipboard());
    EXPECT_EQ(textOf(gdi::CF_DIB), "<none>");
    EXPECT_EQ(textOf(gdi::CF_DIBV5), "<none>");
    ASSERT_TRUE(gdi::CloseClipboard());
}

TEST_F(Clipboard, OpensOnceAtATime) {
    gdi::HWND owner = gdi::registerWindow({});
    ASSERT_TRUE(gdi::OpenClipboard(owner));
    // While open, a second open is refused, even from no window.
    EXPECT_FALSE(gdi::OpenClipboard({}));
    EXPECT_TRUE(gdi::CloseClipboard());
    EXPECT_FALSE(gdi::CloseClipboard());
    // Emptying needs an open clipboard, so it fails after the close.
    EXPECT_FALSE(gdi::EmptyClipboard());
    gdi::unregisterWindow(owner);
}

TEST(Module, GdiplusCountsAsLoadedOnceStarted) {
    // Only modules that have been noted are found. This relies on no earlier test in the same
    // process having noted "gdiplus".
    EXPECT_FALSE(gdi::GetModuleHandleA("gdiplus"));
    gdi::noteModuleLoaded("gdiplus");
    EXPECT_TRUE(gdi::GetModuleHandleA("gdiplus"));
    // The match ignores case and a ".dll" suffix.
    EXPECT_TRUE(gdi::GetModuleHandleA("GdiPlus.dll"));
    EXPECT_FALSE(gdi::GetModuleHandleA("gdi32"));
    EXPECT_FALSE(gdi::GetModuleHandleA(nullptr));
}

TEST(RtlMoveMemory, CopiesOverlappingRanges) {
    char text[] = "abcdef";
    // Four bytes "abcd" move one place right over themselves, as memmove would do, giving
    // "aabcdf".
    gdi::RtlMoveMemory(text + 1, text, 4);
    EXPECT_STREQ(text, "aabcdf");
}

} // namespace
