#include "platform/common/handle_table.h"

#include <gtest/gtest.h>

namespace {

struct Tag;
using Table = platform::HandleTable<int, Tag>;

TEST(HandleTable, LiveHandleFindsItsObject) {
    Table t;
    auto h = t.add(std::make_unique<int>(7));
    ASSERT_TRUE(h);
    ASSERT_NE(t.get(h), nullptr);
    EXPECT_EQ(*t.get(h), 7);
}

TEST(HandleTable, FreedHandleFailsEvenWhenItsSlotIsReused) {
    Table t;
    auto old = t.add(std::make_unique<int>(1));
    EXPECT_TRUE(t.remove(old));
    EXPECT_FALSE(t.remove(old)) << "a second free must fail";
    EXPECT_EQ(t.get(old), nullptr);

    auto reused = t.add(std::make_unique<int>(2));
    EXPECT_NE(reused, old);
    EXPECT_EQ(t.get(old), nullptr);
    EXPECT_EQ(*t.get(reused), 2);
}

TEST(HandleTable, NoneAndForgedHandlesFail) {
    Table t;
    t.add(std::make_unique<int>(1));
    EXPECT_EQ(t.get(Table::HandleType{}), nullptr);
    EXPECT_EQ(t.get(Table::HandleType{0xFFFFFFFFu}), nullptr);
    EXPECT_FALSE(t.remove(Table::HandleType{12345}));
}

} // namespace

namespace {

TEST(HandleTable, HandleFreedLongAgoStaysStaleThroughManyReuses) {
    // A graphics context made and freed at every paint must not, after some
    // thousands of paints, let a handle kept from the first paint name a live one.
    Table t;
    auto first = t.add(std::make_unique<int>(0));
    ASSERT_TRUE(t.remove(first));
    for (int i = 0; i < 200000; ++i) {
        auto h = t.add(std::make_unique<int>(i));
        ASSERT_TRUE(h);
        EXPECT_EQ(t.get(first), nullptr) << "after " << i << " reuses";
        ASSERT_TRUE(t.remove(h));
    }
    EXPECT_EQ(t.size(), 0u);
}

} // namespace
