/*
 * Turns a bitmap and its image-attribute colour settings into the premultiplied pixels a drawing
 * reads, packaged as a DrawSource. adjustmentsFor picks the colour matrix and the colour key
 * separately from the bitmap-specific or default settings. prepareSource classifies the matrix,
 * then does one of three things: it points straight at the bitmap's own pixels, builds a per-call
 * copy with the key and matrix applied, or fills and reuses a premultiplied cache stored on the
 * bitmap. That cache is checked against the bitmap's version and key range, so a pixel write that
 * bumps the version forces a rebuild. An opacity-only matrix never touches the pixels and is
 * returned as maskAlpha instead.
 */
#include "platform/gdiplus/draw_p.h"
#include "platform/imaging/pixel.h"

#include <cmath>
#include <new>

namespace gdip::detail {
namespace {

// None leaves colours unchanged, Opacity only scales alpha and is drawn as a mask, and General is
// applied to every pixel.
enum class MatrixKind { None, Opacity, General };

bool sameMatrix(const ColorMatrix& a, const ColorMatrix& b) {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            if (a.m[i][j] != b.m[i][j]) return false;
    // All 25 entries must be exactly equal as floats.
    return true;
}

// An opacity matrix (the identity but for alpha's factor in 0..1) is drawn as
// a solid mask, which pixman applies in its compositing loop.
MatrixKind classify(const ColourAdjustments& adjust, float& opacity) {
    if (!adjust.hasMatrix) return MatrixKind::None;
    // SkipGrays is always applied per pixel. AltGray with a grey matrix equal to the main one
    // behaves like no flag, so it is classified on the main matrix.
    if (adjust.flags == ColorMatrixFlags::SkipGrays ||
        (adjust.flags == ColorMatrixFlags::AltGray && !sameMatrix(adjust.matrix, adjust.greyMatrix)))
        return MatrixKind::General;
    const auto& m = adjust.matrix.m;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            if (i != j && m[i][j] != 0.f) return MatrixKind::General;
    // The !(m >= 0) form also sends a NaN alpha factor to the general path. An alpha factor of 0.5
    // gives Opacity, and later a maskAlpha of channel(0.5) = 128.
    if (m[0][0] != 1.f || m[1][1] != 1.f || m[2][2] != 1.f || m[4][4] != 1.f || !(m[3][3] >= 0.f) ||
        m[3][3] > 1.f)
        return MatrixKind::General;
    opacity = m[3][3];
    // A factor of exactly 1 makes the matrix the identity.
    return opacity == 1.f ? MatrixKind::None : MatrixKind::Opacity;
}

struct Key {
    // The red, green and blue bounds are inclusive and alpha is ignored. With bounds 10..50 on
    // each channel, (20, 30, 60) fails on blue.
    std::uint32_t lowR, lowG, lowB, highR, highG, highB;
    explicit Key(ARGB low, ARGB high)
        : lowR((low >> 16) & 0xFF), lowG((low >> 8) & 0xFF), lowB(low & 0xFF), highR((high >> 16) & 0xFF),
          highG((high >> 8) & 0xFF), highB(high & 0xFF) {}
    bool matches(std::uint32_t straight) const {
        std::uint32_t r = (straight >> 16) & 0xFF, g = (straight >> 8) & 0xFF, b = straight & 0xFF;
        return r >= lowR && r <= highR && g >= lowG && g <= highG && b >= lowB && b <= highB;
    }
};

// A value that is not a number (from a matrix holding one) counts as 0.
std::uint32_t channel(float v) {
    // The value is rounded to the nearest of 0..255 and clamped: 0.5 gives 128, 1.2 gives 255, and
    // -0.1 gives 0.
    v = std::floor(v * 255.f + 0.5f);
    return !(v > 0.f) ? 0u : (v >= 255.f ? 255u : static_cast<std::uint32_t>(v));
}

// The row vector (r, g, b, a, 1) times the matrix, on straight colours.
std::uint32_t applyMatrix(std::uint32_t straight, const ColorMatrix& matrix) {
    // Each channel is scaled to 0..1, and the constant 1 makes the matrix's fifth row an offset
    // added to each output.
    const float in[5] = {static_cast<float>((straight >> 16) & 0xFF) / 255.f,
                         static_cast<float>((straight >> 8) & 0xFF) / 255.f,
                         static_cast<float>(straight & 0xFF) / 255.f,
                         static_cast<float>(straight >> 24) / 255.f, 1.f};
    float out[4] = {};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i)
            out[j] += in[i] * matrix.m[i][j];
    return (channel(out[3]) << 24) | (channel(out[0]) << 16) | (channel(out[1]) << 8) | channel(out[2]);
}

// Premultiplied pixels of the whole bitmap, keyed if asked.
void premultipliedPixels(const Bitmap& b, const Key* key, std::uint32_t* out) {
    for (int y = 0; y < b.height; ++y) {
        const std::uint32_t* in = b.row(y);
        // The output is tightly packed, with the bitmap's width as its stride.
        std::uint32_t* dst = out + static_cast<std::size_t>(y) * b.width;
        convertRow(in, dst, static_cast<std::size_t>(b.width), b.format, PixelFormat32bppPARGB);
        if (!key) continue;
        for (int x = 0; x < b.width; ++x) {
            std::uint32_t straight =
                b.format == PixelFormat32bppPARGB ? imaging::unpremultiply(in[x]) : in[x];
            if (key->matches(straight)) dst[x] = 0;
        }
    }
}

} // namespace

ColourAdjustments adjustmentsFor(const ImageAttributes* attributes) {
    // A null attributes object gives default-constructed adjustments.
    if (!attributes) return {};
    // The matrix settings and the key settings each fall back to the defaults independently of the
    // other.
    ColourAdjustments out = attributes->bitmapMatrixSet ? attributes->bitmap : attributes->defaults;
    const ColourAdjustments& keySource = attributes->bitmapKeySet ? attributes->bitmap : attributes->defaults;
    out.hasKey = keySource.hasKey;
    out.low = keySource.low;
    out.high = keySource.high;
    return out;
}

PixmanPtr DrawSource::image(int x, int y, int w, int h) const {
    auto* base = const_cast<std::uint32_t*>(pixels + static_cast<std::size_t>(y) * stride + x);
    // The pixman image wraps the existing pixels without copying; the stride is held in pixels and
    // converted to bytes. Opaque sources use x8r8g8b8, so their alpha byte is ignored.
    return PixmanPtr(pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, w, h, base,
                                              static_cast<int>(stride * 4)));
}

Status prepareSource(Bitmap& b, const ColourAdjustments& adjust, DrawSource& out) {
    float opacity = 1.f;
    MatrixKind kind = classify(adjust, opacity);
    out.width = b.width;
    out.height = b.height;
    out.maskAlpha = kind == MatrixKind::Opacity ? static_cast<int>(channel(opacity)) : 255;
    const std::size_t count = static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height);

    // Without a general matrix or key, pixels not in straight ARGB are drawn straight from the
    // bitmap's memory, with its byte stride divided by 4.
    if (kind != MatrixKind::General && !adjust.hasKey && b.format != PixelFormat32bppARGB) {
        // Already premultiplied (or opaque): drawn where the pixels lie.
        out.pixels = b.row(0);
        out.stride = b.stride / 4;
        out.opaque = b.format == PixelFormat32bppRGB;
        return Ok;
    }

    try {
        out.stride = static_cast<std::size_t>(b.width);
        // The general path builds a fresh copy on every call. The key is tested before the matrix,
        // and grey pixels (equal red, green and blue) skip the matrix under SkipGrays but are
        // still premultiplied.
        if (kind == MatrixKind::General) {
            Key key(adjust.low, adjust.high);
            out.converted.resize(count);
            for (int y = 0; y < b.height; ++y) {
                std::uint32_t* dst = out.converted.data() + static_cast<std::size_t>(y) * b.width;
                convertRow(b.row(y), dst, static_cast<std::size_t>(b.width), b.format, PixelFormat32bppARGB);
                for (int x = 0; x < b.width; ++x) {
                    std::uint32_t s = dst[x];
                    if (adjust.hasKey && key.matches(s)) {
                        dst[x] = 0;
                        continue;
                    }
                    bool grey = ((s >> 16) & 0xFF) == ((s >> 8) & 0xFF) && ((s >> 8) & 0xFF) == (s & 0xFF);
                    if (grey && adjust.flags == ColorMatrixFlags::SkipGrays) {
                        dst[x] = imaging::premultiply(s);
                        continue;
                    }
                    const ColorMatrix& m =
                        grey && adjust.flags == ColorMatrixFlags::AltGray ? adjust.greyMatrix : adjust.matrix;
                    dst[x] = imaging::premultiply(applyMatrix(s, m));
                }
            }
            out.pixels = out.converted.data();
            return Ok;
        }

        Key key(adjust.low, adjust.high);
        const Key* keyOrNone = adjust.hasKey ? &key : nullptr;
        // Bitmaps over caller memory get no cache and are converted again on every draw.
        if (!b.ownsPixels()) {
            out.converted.resize(count);
            premultipliedPixels(b, keyOrNone, out.converted.data());
            out.pixels = out.converted.data();
            return Ok;
        }
        PremultipliedCache& c = b.cache;
        // The cache is reused only if it was built at the current version with the same key on or
        // off and, when keyed, the same bounds.
        bool fresh = c.valid && c.version == b.version && c.keyed == adjust.hasKey &&
                     (!adjust.hasKey || (c.low == adjust.low && c.high == adjust.high));
        if (!fresh) {
            // valid is cleared before the resize, so a bad_alloc leaves the cache marked invalid
            // rather than holding half-updated fields.
            c.valid = false;
            c.pixels.resize(count);
            premultipliedPixels(b, keyOrNone, c.pixels.data());
            c.valid = true;
            c.version = b.version;
            c.keyed = adjust.hasKey;
            c.low = adjust.low;
            c.high = adjust.high;
        }
        out.pixels = c.pixels.data();
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    return Ok;
}

} // namespace gdip::detail
