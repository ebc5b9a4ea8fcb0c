/*
 * Tests the one-based array: elements start at zero, begin() is index 1 and end() - 1 is index N,
 * it nests three deep as a 16 by 10 by 3 table, and, where kChecked is set, indexes 0, 4 and -1
 * abort with the range in the message, also through a const reference.
 */
#include "game/one_based.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using game::OneBased;

TEST(OneBased, StartsZeroAndIndexesFromOne) {
    OneBased<std::int16_t, 3> items;
    EXPECT_EQ(items[1], 0);
    EXPECT_EQ(items[3], 0);
    items[1] = 7;
    items[3] = 9;
    EXPECT_EQ(*items.begin(), 7);
    EXPECT_EQ(*(items.end() - 1), 9);
}

TEST(OneBased, NestsIntoTheThreeDimensionalSlotTable) {
    OneBased<OneBased<OneBased<int, 3>, 10>, 16> slots;
    slots[16][10][3] = 5;
    EXPECT_EQ(slots[16][10][3], 5);
    EXPECT_EQ(slots[1][1][1], 0);
}

TEST(OneBasedDeathTest, IndexOutsideTheRangeStopsEveryTestBuild) {
    if (!OneBased<int, 3>::kChecked) GTEST_SKIP() << "the release build does not check indexes";
    OneBased<int, 3> items;
    EXPECT_DEATH(items[0] = 1, "outside 1..3");
    EXPECT_DEATH(items[4] = 1, "outside 1..3");
    const OneBased<int, 3>& same = items;
    EXPECT_DEATH((void)same[-1], "outside 1..3");
}

} // namespace
