/*
 * Checks premultiply and unpremultiply on chosen pixels and, for every valid premultiplied pixel,
 * that a trip to straight alpha and back returns it unchanged. For example, 0x40FF8000 gives red
 * 255·64/255 = 0x40 and green 128·64/255 ≈ 0x20.
 */
#include "platform/imaging/pixel.h"

#include <gtest/gtest.h>

namespace {

TEST(Pixel, PremultiplyAndBack) {
    struct Case {
        std::uint32_t straight, premultiplied;
    } cases[] = {
        {0xFF123456, 0xFF123456}, {0x80FF0000, 0x80800000}, {0x40FF8000, 0x40402000},
        {0x00FFFFFF, 0x00000000}, {0x01FFFFFF, 0x01010101},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(imaging::premultiply(c.straight), c.premultiplied) << std::hex << c.straight;
        // A pixel of alpha 0 premultiplies to 0, so its colour cannot come back.
        EXPECT_EQ(imaging::unpremultiply(c.premultiplied), c.straight == 0x00FFFFFF ? 0u : c.straight)
            << std::hex << c.premultiplied;
    }
}

TEST(Pixel, EveryPremultipliedValueSurvivesTheWayToStraightAndBack) {
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c <= a; ++c) {
            std::uint32_t p = (a << 24) | (c << 16) | (c << 8) | c;
            ASSERT_EQ(imaging::premultiply(imaging::unpremultiply(p)), p) << a << " " << c;
        }
}

} // namespace
