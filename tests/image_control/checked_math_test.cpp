/*
 * Checks imgctl's rounding and checked arithmetic. roundToInt32 and roundToByte round halves to
 * the even neighbour and raise ControlError for NaN or a rounded value outside their range, and
 * checkedMul raises it when a product overflows.
 */
#include "image_control/checked_math.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckedMath, RoundsHalvesToEven) {
    // -50.5 lies between -51 and -50 and goes to the even -50; -51.5 and -37.5 go to -52 and -38.
    for (auto [in, out] :
         {std::pair{-50.5, -50}, {-51.5, -52}, {-37.5, -38}, {2.5, 2}, {3.5, 4}, {0.49, 0}, {-0.6, -1}})
        EXPECT_EQ(imgctl::roundToInt32(in), out) << in;
    // 127.5 goes up to the even 128, and 254.5 goes down to 254.
    EXPECT_EQ(imgctl::roundToByte(127.5), 128);
    EXPECT_EQ(imgctl::roundToByte(254.5), 254);
}

TEST(CheckedMath, RaisesOverflowOutsideTheRange) {
    // 2147483648.0 is one past INT32_MAX.
    EXPECT_THROW(imgctl::roundToInt32(2147483648.0), imgctl::ControlError);
    EXPECT_THROW(imgctl::roundToInt32(std::nan("")), imgctl::ControlError);
    // 255.5 would round to 256 and -0.6 to -1, both outside a byte.
    EXPECT_THROW(imgctl::roundToByte(255.5), imgctl::ControlError);
    EXPECT_THROW(imgctl::roundToByte(-0.6), imgctl::ControlError);
    // 65536 × 32768 = 2^31, one past INT32_MAX; -4 × 5 fits.
    EXPECT_THROW(imgctl::checkedMul(65536, 32768), imgctl::ControlError);
    EXPECT_EQ(imgctl::checkedMul(-4, 5), -20);
}

} // namespace
