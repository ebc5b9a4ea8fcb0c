#include "platform/common/handle_table.h"

#include "platform/common/fault.h"

#include <gtest/gtest.h>

#include <vector>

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

namespace {

// Every add whose table must grow, with that growth refused, gives none and
// frees the object; the adds that need no memory still succeed.
TEST(HandleTable, AnAddThatCannotGrowTheTableGivesNone) {
    Table t;
    int refused = 0;
    for (int i = 0; i < 100; ++i) {
        auto object = std::make_unique<int>(i);
        fault::arm(fault::kAllocation, 1);
        Table::HandleType h;
        EXPECT_NO_THROW(h = t.add(std::move(object)));
        bool grew = !fault::pending(fault::kAllocation);
        fault::clear(fault::kAllocation);
        EXPECT_EQ(bool(h), !grew) << "add " << i;
        if (!h) ++refused;
    }
    EXPECT_GT(refused, 0);
    EXPECT_EQ(t.size(), static_cast<std::size_t>(100 - refused));
}

// Freeing allocates nothing, so it works however little memory is left.
TEST(HandleTable, FreeingNeedsNoMemory) {
    Table t;
    std::vector<Table::HandleType> handles;
    for (int i = 0; i < 3000; ++i)
        handles.push_back(t.add(std::make_unique<int>(i)));
    fault::Scoped noMemory(fault::kAllocation);
    for (Table::HandleType h : handles)
        EXPECT_TRUE(t.remove(h));
    EXPECT_EQ(t.size(), 0u);
}

} // namespace
