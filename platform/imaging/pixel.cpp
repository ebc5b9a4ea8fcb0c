/*
 * Converts a row pixel by pixel with premultiply or unpremultiply; each output depends only on the
 * input at its index.
 */
#include "platform/imaging/pixel.h"

namespace imaging {

void premultiplyRow(const Argb* in, Argb* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = premultiply(in[i]);
}

void unpremultiplyRow(const Argb* in, Argb* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = unpremultiply(in[i]);
}

} // namespace imaging
