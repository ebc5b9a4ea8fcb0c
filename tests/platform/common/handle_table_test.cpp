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
