/*
 * Works out where composition draws the picture on the composed bitmap. zoomFactor picks the
 * scale, pictureTransform turns the drawing about the client centre and then scales it, and
 * pictureDestination places the picture around that centre. pvPrepareBitmap uses all three, in
 * that order, for each composition.
 */
#include "image_control/placement.h"

#include "image_control/checked_math.h"

#include <cmath>

namespace imgctl {

float zoomFactor(float zoom, bool stretch) {
    float a = std::fabs(zoom);
    // Zoom at or near zero falls back to 1 rather than shrinking the picture away; 0.00005 gives
    // 1.
    if (a > 0.0001f && !stretch) return a;
    return 1.0f;
}

PictureTransform pictureTransform(float rotation, std::int32_t clientWidth, std::int32_t clientHeight,
                                  float z) {
    // The quotients are worked out in double precision and only then narrowed.
    return {rotation, static_cast<float>(clientWidth / 2.0 / z), static_cast<float>(clientHeight / 2.0 / z),
            z};
}

PictureRect pictureDestination(std::int32_t left, std::int32_t top, std::int32_t clientWidth,
                               std::int32_t clientHeight, float pictureWidth, float pictureHeight,
                               bool stretch) {
    std::int32_t l = roundToInt32(left - clientWidth / 2.0);
    std::int32_t t = roundToInt32(top - clientHeight / 2.0);
    if (stretch)
        return {static_cast<float>(l), static_cast<float>(t), static_cast<float>(clientWidth),
                static_cast<float>(clientHeight)};
    // Unstretched, the picture is centred on the origin that the transform maps to the client
    // centre. With a 200×100 client, a 50×40 picture and L = T = 0: l = -100 and t = -50, so left
    // = 75 - 100 = -25 and top = 30 - 50 = -20.
    return {static_cast<float>((clientWidth - static_cast<double>(pictureWidth)) / 2.0 + l),
            static_cast<float>((clientHeight - static_cast<double>(pictureHeight)) / 2.0 + t), pictureWidth,
            pictureHeight};
}

} // namespace imgctl
