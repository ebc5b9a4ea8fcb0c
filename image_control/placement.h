#pragma once
// Where composition puts the picture bitmap on the composed bitmap.
//
// The picture is drawn through a world transform that turns it about the
// centre of the client area (CW/2, CH/2) and scales it by the zoom factor z:
// a point (x, y) of the drawing lands at
//   (CW/2 + z·(x·cos r − y·sin r), CH/2 + z·(x·sin r + y·cos r)).
// The destination rectangle is then given relative to that centre, in
// unscaled units, with the owner-draw offsets L and T rounded to whole pixels.

#include <cstdint>

namespace imgctl {

struct PictureTransform {
    float rotation;   // degrees, clockwise on a y-down surface
    float translateX; // applied after the rotation
    float translateY;
    float scale; // applied last, in both directions
};

struct PictureRect {
    float left;
    float top;
    float width;
    float height;
};

// |zoom| when it is above 0.0001 and the picture is not stretched, else 1.
float zoomFactor(float zoom, bool stretch);

PictureTransform pictureTransform(float rotation, std::int32_t clientWidth, std::int32_t clientHeight,
                                  float z);

// The destination rectangle in the transformed drawing. `left` and `top` are
// the owner-draw offsets; the centre is taken off them and they are rounded
// to whole pixels, ties to even, which raises an overflow when they leave
// the 32-bit range.
PictureRect pictureDestination(std::int32_t left, std::int32_t top, std::int32_t clientWidth,
                               std::int32_t clientHeight, float pictureWidth, float pictureHeight,
                               bool stretch);

} // namespace imgctl
