// GdipDrawImageRectRect: three ways to put a bitmap through the world
// transform onto the target, all compositing source-over with pixman.
//
// - An exact copy when the transform is a whole-pixel translation, and an
//   exact remapping of the pixels for quarter turns and mirrorings on whole
//   pixels.
// - Our two-pass separable resampler for an axis-aligned high-quality scale:
//   pixman's separable-convolution filter is a two-dimensional loop (36 taps a
//   pixel at zoom 0.75); the same coefficients applied one axis at a time
//   cost 12.
// - Any other high-quality transform (rotation, flips) through our own
//   affine convolution with pixman's coefficients and phases, which sums each
//   footprint row by row on floating-point pixels.
// - pixman's bilinear and nearest-neighbour transforms for the other modes.

#include "platform/common/fault.h"
#include "platform/gdiplus/draw_p.h"
#include "platform/gdiplus/graphics.h"
#include "platform/imaging/affine_convolution.h"
#include "platform/imaging/resampler.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace gdip {
namespace {

using detail::Affine;
using detail::DrawSource;
using detail::DrawTarget;
using detail::PixmanPtr;

// The high-quality filter: a bicubic kernel, widened by the scale when the
// drawing shrinks so that every source pixel contributes.
constexpr pixman_kernel_t kReconstruct = PIXMAN_KERNEL_IMPULSE;
constexpr pixman_kernel_t kSample = PIXMAN_KERNEL_CUBIC;
constexpr int kSubsampleBits = 4;

bool near(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// pixman's transforms hold 16.16 fixed-point numbers. A transform back to the
// source beyond their range shrinks the picture below a 30000th of its size or
// puts it 30000 pixels away: nothing of it shows.
constexpr double kFixedRange = 32767.0;
bool fitsFixed(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::fabs(v) < kFixedRange; });
}

bool highQuality(InterpolationMode mode) {
    return mode == InterpolationMode::HighQualityBicubic || mode == InterpolationMode::HighQuality;
}

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The device pixels the source rectangle can touch, `margin` pixels around,
// within the clip.
Box deviceBox(const Affine& m, double sx0, double sy0, double sx1, double sy1, double margin,
              const gdi::RECT& clip) {
    const double xs[4] = {m.x(sx0, sy0), m.x(sx1, sy0), m.x(sx0, sy1), m.x(sx1, sy1)};
    const double ys[4] = {m.y(sx0, sy0), m.y(sx1, sy0), m.y(sx0, sy1), m.y(sx1, sy1)};
    double lx = std::floor(*std::min_element(xs, xs + 4) - margin);
    double hx = std::ceil(*std::max_element(xs, xs + 4) + margin);
    double ly = std::floor(*std::min_element(ys, ys + 4) - margin);
    double hy = std::ceil(*std::max_element(ys, ys + 4) + margin);
    Box b;
    // Clamped on both sides, so that a far-off drawing converts to an empty box.
    auto within = [](double v, int lo, int hi) { return static_cast<int>(std::clamp<double>(v, lo, hi)); };
    b.x0 = within(lx, clip.left, clip.right);
    b.x1 = within(hx, clip.left, clip.right);
    b.y0 = within(ly, clip.top, clip.bottom);
    b.y1 = within(hy, clip.top, clip.bottom);
    return b;
}

PixmanPtr solidMask(int alpha) {
    if (alpha >= 255) return nullptr;
    pixman_color_t colour{0, 0, 0, static_cast<std::uint16_t>(alpha * 257)};
    return PixmanPtr(pixman_image_create_solid_fill(&colour));
}

void composite(pixman_image_t* source, pixman_image_t* mask, pixman_image_t* target, int srcX, int srcY,
               const Box& box) {
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target, srcX, srcY, 0, 0, box.x0, box.y0,
                             box.x1 - box.x0, box.y1 - box.y0);
}

// A premultiplied buffer covering a box of device pixels: filled by a
// filter, then composited onto the target.
class Scratch {
  public:
    Status allocate(const Box& box) {
        m_box = box;
        try {
            m_pixels.resize(static_cast<std::size_t>(width()) * static_cast<std::size_t>(box.y1 - box.y0));
        } catch (const std::bad_alloc&) {
            return OutOfMemory;
        }
        return Ok;
    }
    int width() const { return m_box.x1 - m_box.x0; }
    std::uint32_t* data() { return m_pixels.data(); }

    // Composites the part `part` (device pixels inside the box).
    Status compositeOnto(const DrawTarget& target, const Box& part, pixman_image_t* mask) {
        PixmanPtr image(pixman_image_create_bits(PIXMAN_a8r8g8b8, width(), m_box.y1 - m_box.y0,
                                                 m_pixels.data(), width() * 4));
        if (!image) return OutOfMemory;
        composite(image.get(), mask, target.image, part.x0 - m_box.x0, part.y0 - m_box.y0, part);
        return Ok;
    }

  private:
    Box m_box;
    std::vector<std::uint32_t> m_pixels;
};

Status drawAxisAligned(const DrawSource& src, int sx0, int sy0, int sw, int sh, const Affine& m,
                       const DrawTarget& target, pixman_image_t* mask, double srcRect[4]) {
    // Device x maps back to the sub-image's x = a x + e, likewise for y.
    double a = 1.0 / m.m11, e = -m.dx / m.m11 - sx0;
    double b = 1.0 / m.m22, f = -m.dy / m.m22 - sy0;
    if (!fitsFixed({a, b, e, f})) return Ok;
    imaging::SeparableFilter filter(std::max(1.0, a), std::max(1.0, b), kReconstruct, kSample,
                                    kSubsampleBits);
    if (!filter) return OutOfMemory;
    double margin = (std::max(filter.width(), filter.height()) / 2.0 + 1.0) * std::max(m.m11, m.m22) + 1.0;
    Box box = deviceBox(m, srcRect[0], srcRect[1], srcRect[2], srcRect[3], margin, target.clip);
    if (box.empty()) return Ok;

    int w = box.x1 - box.x0, h = box.y1 - box.y0;
    // The taps and the resampler's rows are allocated as they are made.
    try {
        imaging::AxisTaps xTaps(filter.xPhases(), filter.width(), filter.bitsX(), pixman_double_to_fixed(a),
                                pixman_double_to_fixed(e), box.x0, w, sw, imaging::Edge::Transparent);
        imaging::AxisTaps yTaps(filter.yPhases(), filter.height(), filter.bitsY(), pixman_double_to_fixed(b),
                                pixman_double_to_fixed(f), box.y0, h, sh, imaging::Edge::Transparent);
        int ux0 = xTaps.firstUsed(), ux1 = xTaps.lastUsed();
        int uy0 = yTaps.firstUsed(), uy1 = yTaps.lastUsed();
        if (ux1 <= ux0 || uy1 <= uy0) return Ok;

        Scratch scaled;
        if (Status s = scaled.allocate(box); s != Ok) return s;
        const std::uint32_t* origin = src.pixels + static_cast<std::size_t>(sy0) * src.stride + sx0;
        imaging::resample(origin, src.stride, xTaps, yTaps, scaled.data(), static_cast<std::size_t>(w), true);
        return scaled.compositeOnto(target, Box{box.x0 + ux0, box.y0 + uy0, box.x0 + ux1, box.y0 + uy1},
                                    mask);
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
}

// The high-quality filter through our own convolution (pixman's coefficients
// and phases), then one plain composite of the result.
Status drawFiltered(const DrawSource& src, int sx0, int sy0, int sw, int sh, const Affine& m,
                    const Affine& inv, const pixman_transform_t& t, const DrawTarget& target,
                    pixman_image_t* mask, double srcRect[4]) {
    imaging::SeparableFilter filter(std::max(1.0, std::hypot(inv.m11, inv.m21)),
                                    std::max(1.0, std::hypot(inv.m12, inv.m22)), kReconstruct, kSample,
                                    kSubsampleBits);
    if (!filter) return OutOfMemory;
    double radius = std::max(filter.width(), filter.height()) / 2.0 + 1.0;
    double deviceScale = std::max(std::hypot(m.m11, m.m12), std::hypot(m.m21, m.m22));
    Box box =
        deviceBox(m, srcRect[0], srcRect[1], srcRect[2], srcRect[3], radius * deviceScale + 1.0, target.clip);
    if (box.empty()) return Ok;
    Scratch filtered;
    if (Status s = filtered.allocate(box); s != Ok) return s;
    const std::uint32_t* origin = src.pixels + static_cast<std::size_t>(sy0) * src.stride + sx0;
    if (!imaging::convolveAffine(origin, src.stride, sw, sh, filter, t, box.x0, box.y0, filtered.width(),
                                 box.y1 - box.y0, filtered.data(),
                                 static_cast<std::size_t>(filtered.width())))
        return OutOfMemory;
    return filtered.compositeOnto(target, box, mask);
}

Status drawTransformed(const DrawSource& src, int sx0, int sy0, int sw, int sh, const Affine& m,
                       InterpolationMode mode, const DrawTarget& target, pixman_image_t* mask,
                       double srcRect[4]) {
    Affine inv;
    // A degenerate transform covers no pixel.
    if (!m.inverse(inv) || !fitsFixed({inv.m11, inv.m12, inv.m21, inv.m22, inv.dx - sx0, inv.dy - sy0}))
        return Ok;
    pixman_transform_t t{{{pixman_double_to_fixed(inv.m11), pixman_double_to_fixed(inv.m21),
                           pixman_double_to_fixed(inv.dx - sx0)},
                          {pixman_double_to_fixed(inv.m12), pixman_double_to_fixed(inv.m22),
                           pixman_double_to_fixed(inv.dy - sy0)},
                          {0, 0, pixman_fixed_1}}};
    if (highQuality(mode)) return drawFiltered(src, sx0, sy0, sw, sh, m, inv, t, target, mask, srcRect);

    PixmanPtr image = src.image(sx0, sy0, sw, sh);
    if (!image) return OutOfMemory;
    pixman_image_set_transform(image.get(), &t);
    pixman_image_set_repeat(image.get(), PIXMAN_REPEAT_NONE);
    pixman_image_set_filter(image.get(),
                            mode == InterpolationMode::NearestNeighbor ? PIXMAN_FILTER_NEAREST
                                                                       : PIXMAN_FILTER_BILINEAR,
                            nullptr, 0);
    double deviceScale = std::max(std::hypot(m.m11, m.m12), std::hypot(m.m21, m.m22));
    Box box = deviceBox(m, srcRect[0], srcRect[1], srcRect[2], srcRect[3], deviceScale + 1.0, target.clip);
    if (!box.empty()) composite(image.get(), mask, target.image, box.x0, box.y0, box);
    return Ok;
}

} // namespace

Status GdipDrawImageRectRect(GpGraphics graphics, GpImage image, float dstX, float dstY, float dstWidth,
                             float dstHeight, float srcX, float srcY, float srcWidth, float srcHeight,
                             Unit srcUnit, GpImageAttributes attributes, DrawImageAbort callback,
                             void* callbackData) {
    detail::Graphics* g = detail::graphicsTable().get(graphics);
    detail::Bitmap* bitmap = detail::images().get(image);
    const detail::ImageAttributes* attrs = nullptr;
    if (attributes) {
        attrs = detail::attributesTable().get(attributes);
        if (!attrs) return InvalidParameter;
    }
    const float values[8] = {dstX, dstY, dstWidth, dstHeight, srcX, srcY, srcWidth, srcHeight};
    if (!g || !bitmap || !std::all_of(values, values + 8, [](float v) { return std::isfinite(v); }))
        return InvalidParameter;
    if (srcUnit != Unit::Pixel && srcUnit != Unit::World) return NotImplemented;
    if (srcWidth <= 0 || srcHeight <= 0) return InvalidParameter;
    if (bitmap->locked) return WrongState;
    if (fault::refuses("gdip.GdipDrawImageRectRect")) return GenericError;
    if (callback && callback(callbackData)) return Aborted;
    if (dstWidth == 0 || dstHeight == 0) return Ok;

    // The part of the bitmap that may be sampled: the source rectangle, whole pixels.
    auto within = [](double v, int limit) { return static_cast<int>(std::clamp<double>(v, 0, limit)); };
    int sx0 = within(std::floor(srcX), bitmap->width);
    int sy0 = within(std::floor(srcY), bitmap->height);
    int sx1 = within(std::ceil(static_cast<double>(srcX) + srcWidth), bitmap->width);
    int sy1 = within(std::ceil(static_cast<double>(srcY) + srcHeight), bitmap->height);
    if (sx1 <= sx0 || sy1 <= sy0) return Ok;

    DrawTarget target;
    if (Status s = target.resolve(*g); s != Ok) return s;
    DrawSource src;
    if (Status s = detail::prepareSource(*bitmap, detail::adjustmentsFor(attrs), src); s != Ok) return s;
    PixmanPtr mask = solidMask(src.maskAlpha);
    if (src.maskAlpha < 255 && !mask) return OutOfMemory;

    // Source pixels to the destination rectangle, then the world, then the device origin.
    double kx = static_cast<double>(dstWidth) / srcWidth, ky = static_cast<double>(dstHeight) / srcHeight;
    Affine rectMap{kx, 0, 0, ky, dstX - srcX * kx, dstY - srcY * ky};
    Affine m =
        Affine::then(Affine::then(rectMap, g->world), Affine::translation(target.originX, target.originY));
    double srcRect[4] = {srcX, srcY, static_cast<double>(srcX) + srcWidth,
                         static_cast<double>(srcY) + srcHeight};
    int sw = sx1 - sx0, sh = sy1 - sy0;

    constexpr double kExact = 1e-9, kWhole = 1e-6;
    bool axisAligned = near(m.m12, 0, kExact) && near(m.m21, 0, kExact);
    bool unitScale = axisAligned && near(m.m11, 1, kExact) && near(m.m22, 1, kExact);
    bool quarterTurn =
        (axisAligned && near(std::fabs(m.m11), 1, kExact) && near(std::fabs(m.m22), 1, kExact)) ||
        (near(m.m11, 0, kExact) && near(m.m22, 0, kExact) && near(std::fabs(m.m12), 1, kExact) &&
         near(std::fabs(m.m21), 1, kExact));
    bool wholePixels = std::fabs(m.dx) < kFixedRange && std::fabs(m.dy) < kFixedRange &&
                       near(m.dx, std::round(m.dx), kWhole) && near(m.dy, std::round(m.dy), kWhole) &&
                       sx0 == srcX && sy0 == srcY;
    if (unitScale && wholePixels) {
        int ox = static_cast<int>(std::round(m.dx)), oy = static_cast<int>(std::round(m.dy));
        Box box{std::max(sx0 + ox, static_cast<int>(target.clip.left)),
                std::max(sy0 + oy, static_cast<int>(target.clip.top)),
                std::min(sx1 + ox, static_cast<int>(target.clip.right)),
                std::min(sy1 + oy, static_cast<int>(target.clip.bottom))};
        if (box.empty()) return Ok;
        PixmanPtr whole = src.image(0, 0, src.width, src.height);
        if (!whole) return OutOfMemory;
        composite(whole.get(), mask.get(), target.image, box.x0 - ox, box.y0 - oy, box);
        return Ok;
    }
    // Quarter turns and mirrorings on whole pixels only move pixels: no filter blurs them.
    if (quarterTurn && wholePixels)
        return drawTransformed(src, sx0, sy0, sw, sh, m, InterpolationMode::NearestNeighbor, target,
                               mask.get(), srcRect);
    if (axisAligned && m.m11 > 0 && m.m22 > 0 && highQuality(g->mode))
        return drawAxisAligned(src, sx0, sy0, sw, sh, m, target, mask.get(), srcRect);
    return drawTransformed(src, sx0, sy0, sw, sh, m, g->mode, target, mask.get(), srcRect);
}

} // namespace gdip
