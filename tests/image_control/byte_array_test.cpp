/*
 * Checks imgctl::ByteArray indexing against its lower bound. Elements are addressed from any
 * starting index, up to both ends of the int32 range. at() raises a ControlError with
 * kErrSubscriptOutOfRange for an index the array does not hold, whether the array is unallocated,
 * empty or two-dimensional.
 */
#include "image_control/byte_array.h"

#include "image_control/control_error.h"

#include <gtest/gtest.h>

namespace {

using imgctl::ByteArray;

TEST(ByteArray, KeepsAnyLowerBound) {
    ByteArray a({1, 2, 3}, 5);
    EXPECT_EQ(a.lowerBound(), 5);
    // The upper bound is the lower bound plus the count less one: 5 + 3 - 1 = 7.
    EXPECT_EQ(a.upperBound(), 7);
    EXPECT_EQ(a.at(5), 1);
    EXPECT_EQ(a.at(7), 3);
}

TEST(ByteArray, ReachesTheEndsOfTheIndexRange) {
    // One element at INT32_MAX puts the upper bound at the very top of the range.
    ByteArray last({7}, INT32_MAX);
    EXPECT_EQ(last.upperBound(), INT32_MAX);
    EXPECT_EQ(last.at(INT32_MAX), 7);
    ByteArray first({7, 8}, INT32_MIN);
    EXPECT_EQ(first.upperBound(), INT32_MIN + 1);
    EXPECT_EQ(first.at(INT32_MIN), 7);
}

TEST(ByteArray, RefusesElementsItDoesNotHave) {
    ByteArray unallocated;
    ByteArray empty(std::vector<std::uint8_t>{});
    ByteArray square = ByteArray::twoDimensional(2, 2);
    ByteArray shifted({1}, 5);
    EXPECT_FALSE(unallocated.isAllocated());
    // The 2 x 2 array has two dimensions, so a single index is refused even though elements exist.
    EXPECT_EQ(square.dimensions(), 2);
    for (auto [array, index] :
         {std::pair{&unallocated, 0}, {&empty, 0}, {&square, 0}, {&shifted, 4}, {&shifted, 6}}) {
        try {
            array->at(index);
            // Reached only when at() returned; an exception of another type would end the test
            // through gtest.
            ADD_FAILURE() << "index " << index << " was accepted";
        } catch (const imgctl::ControlError& e) {
            EXPECT_EQ(e.number(), imgctl::kErrSubscriptOutOfRange);
        }
    }
}

} // namespace
