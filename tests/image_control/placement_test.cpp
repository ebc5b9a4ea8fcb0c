/*
 * Checks the pure placement arithmetic by combining the zoom factor, the world transform and the
 * destination rectangle as composition does, then comparing the corners of the result with
 * expected bounds. Zoom is taken by absolute value, and a zoom as small as 0.0001 draws at 1.
 * Stretching fills the client area whatever the zoom. Offsets move a centred picture by zoom times
 * offset, but a stretched one by the full offset. Halves of odd client sizes round to the even
 * integer.
 */
#include "image_control/placement.h"

#include "image_control/control_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using imgctl::PictureRect;
using imgctl::PictureTransform;

struct Point {
    double x;
    double y;
};

// Rotation, then translation, then scale: the order in which composition
// appends them to the world transform.
Point apply(const PictureTransform& t, Point p) {
    double r = t.rotation * std::numbers::pi / 180.0;
    double x = p.x * std::cos(r) - p.y * std::sin(r) + t.translateX;
    double y = p.x * std::sin(r) + p.y * std::cos(r) + t.translateY;
    // Scale comes last, so it multiplies the translation as well as the rotated point.
    return {x * t.scale, y * t.scale};
}

struct PlacementCase {
    const char* name;
    int clientWidth, clientHeight;
    int left, top; // owner-draw offsets
    float pictureWidth, pictureHeight;
    float zoom;
    bool stretch;
    float rotation;
    double expectLeft, expectTop, expectRight, expectBottom;
};

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, LandsWhereTheTransformPutsIt) {
    const PlacementCase& c = GetParam();
    float z = imgctl::zoomFactor(c.zoom, c.stretch);
    PictureTransform t = imgctl::pictureTransform(c.rotation, c.clientWidth, c.clientHeight, z);
    PictureRect d = imgctl::pictureDestination(c.left, c.top, c.clientWidth, c.clientHeight, c.pictureWidth,
                                               c.pictureHeight, c.stretch);
    // Two opposite corners of the destination; a quarter turn swaps which one is smaller, hence
    // min and max below.
    Point a = apply(t, {d.left, d.top});
    Point b = apply(t, {d.left + d.width, d.top + d.height});
    EXPECT_NEAR(std::min(a.x, b.x), c.expectLeft, 1e-4);
    EXPECT_NEAR(std::min(a.y, b.y), c.expectTop, 1e-4);
    EXPECT_NEAR(std::max(a.x, b.x), c.expectRight, 1e-4);
    EXPECT_NEAR(std::max(a.y, b.y), c.expectBottom, 1e-4);
}

// Quarter turn: the 50 x 40 picture becomes 40 x 50 about the centre (50, 40), spanning 30..70 by
// 15..65. With offsets at zoom 0.5, the offset (10, 6) moves the bounds 37.5..62.5 by 30..50 on by
// 5 and 3. With a 101 x 75 client, the bounds start at 26 and 17, not 25.5 and 17.5.
INSTANTIATE_TEST_SUITE_P(
    Examples, Placement,
    testing::Values(
        PlacementCase{"Centred", 100, 80, 0, 0, 50, 40, 1, false, 0, 25, 20, 75, 60},
        PlacementCase{"OddClientHalfPixelOff", 101, 75, 0, 0, 50, 40, 1, false, 0, 26, 17, 76, 57},
        PlacementCase{"HalfZoom", 100, 80, 0, 0, 50, 40, 0.5f, false, 0, 37.5, 30, 62.5, 50},
        PlacementCase{"NegativeZoomDrawsLikeItsAbsoluteValue", 100, 80, 0, 0, 50, 40, -0.5f, false, 0, 37.5,
                      30, 62.5, 50},
        PlacementCase{"TinyZoomDrawsAtOne", 100, 80, 0, 0, 50, 40, 0.0001f, false, 0, 25, 20, 75, 60},
        PlacementCase{"JustAboveTheThresholdDrawsTiny", 100, 80, 0, 0, 50, 40, 0.00011f, false, 0,
                      50 - 25 * 0.00011, 40 - 20 * 0.00011, 50 + 25 * 0.00011, 40 + 20 * 0.00011},
        PlacementCase{"QuarterTurnAboutTheCentre", 100, 80, 0, 0, 50, 40, 1, false, 90, 30, 15, 70, 65},
        PlacementCase{"OffsetsMoveTheCentreByZoomTimesOffset", 100, 80, 10, 6, 50, 40, 0.5f, false, 0, 42.5,
                      33, 67.5, 53},
        PlacementCase{"StretchFillsTheClientArea", 100, 80, 0, 0, 50, 40, 3, true, 0, 0, 0, 100, 80},
        PlacementCase{"StretchedOffsetsMoveTheCorner", 100, 80, 7, 5, 50, 40, 1, true, 0, 7, 5, 107, 85}),
    [](const auto& param) { return std::string(param.param.name); });

struct OffsetCase {
    int offset;
    int clientExtent;
    float expected; // destination edge with a stretched picture
};

class OffsetRounding : public testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetRounding, GoesToTheEvenIntegerOnTies) {
    const OffsetCase& c = GetParam();
    // Extent 101 halves to -50.5 and lands on -50, 103 on -52, 75 on -38, and offset 1 with extent
    // 101 also gives -50.
    PictureRect d = imgctl::pictureDestination(c.offset, 0, c.clientExtent, 2, 1, 1, true);
    EXPECT_EQ(d.left, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Ties, OffsetRounding,
                         testing::Values(OffsetCase{0, 101, -50}, OffsetCase{0, 103, -52},
                                         OffsetCase{0, 75, -38}, OffsetCase{1, 101, -50},
                                         OffsetCase{0, 100, -50}));

TEST(Placement, OffsetsBeyondTheIntegerRangeOverflow) {
    // INT32_MIN as an offset cannot be carried through the integer arithmetic, and ControlError is
    // thrown.
    EXPECT_THROW(imgctl::pictureDestination(INT32_MIN, 0, 100, 80, 1, 1, false), imgctl::ControlError);
}

} // namespace
