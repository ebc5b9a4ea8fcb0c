// Bitmap sources: frames, the format converter and the scaler, and reading
// their pixels.

#include "platform/common/fault.h"
#include "platform/imaging/limits.h"
#include "platform/imaging/pixel.h"
#include "platform/imaging/resampler.h"
#include "platform/wic/objects_p.h"
#include "platform/wic/wic.h"

#include <cstring>
#include <new>
#include <string_view>
#include <vector>

namespace wic {
namespace detail {
namespace {

// Rows may lie at any byte address in the caller's buffer.
std::uint32_t load(const std::uint8_t* p) {
    // The four bytes are taken in host byte order, so the value is the same pixel word that an
    // aligned uint32_t read of that row would give.
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
// Writes the pixel word back in host byte order, mirroring load.
void store(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

// The two kernels are passed to the separable filter in this order: reconstruction first, then
// sampling.
struct Kernels {
    pixman_kernel_t reconstruct;
    pixman_kernel_t sample;
    // The sample kernel spreads over the scale when shrinking; growing, every
    // mode interpolates between neighbouring pixels.
    bool widen;
};

// HighQualityCubic leaves the switch and takes the final return. Linear, for example, gives linear
// reconstruction with impulse sampling and no widening, so its filter stays at scale 1 however far
// the image shrinks.
Kernels kernelsFor(BitmapInterpolationMode mode) {
    switch (mode) {
    case BitmapInterpolationMode::NearestNeighbor:
        // Box reconstruction with impulse sampling takes the single source pixel that covers each
        // sample point.
        return {PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_IMPULSE, false};
    case BitmapInterpolationMode::Linear:
        return {PIXMAN_KERNEL_LINEAR, PIXMAN_KERNEL_IMPULSE, false};
    case BitmapInterpolationMode::Cubic:
        return {PIXMAN_KERNEL_CUBIC, PIXMAN_KERNEL_IMPULSE, false};
    // Fant: each output pixel averages the source area it covers.
    case BitmapInterpolationMode::Fant:
        return {PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, true};
    case BitmapInterpolationMode::HighQualityCubic:
        break;
    }
    // Impulse reconstruction with a cubic sample kernel, widened when shrinking: the same kernels
    // that pixman_reference.h uses for its filtered drawing.
    return {PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_CUBIC, true};
}

} // namespace

// Copies row by row because the caller's stride may differ from the image's row length. Nothing is
// bounds-checked here; CopyPixels keeps r inside the image. E.g. r = {2, 1, 3, 2} on a
// 10-pixel-wide image reads 3 pixels starting at pixel 12 and 3 starting at pixel 22.
HRESULT FrameNode::copy(const WicRect& r, std::uint8_t* out, std::size_t stride) const {
    for (int y = 0; y < r.height; ++y)
        std::memcpy(out + static_cast<std::size_t>(y) * stride,
                    m_image.pixels.data() + static_cast<std::size_t>(r.y + y) * m_image.width + r.x,
                    static_cast<std::size_t>(r.width) * 4);
    return S_OK;
}

// Nothing is checked here: IWICFormatConverter_Initialize_Proxy has already refused a second
// initialisation and an unready input.
HRESULT ConverterNode::initialize(std::shared_ptr<const SourceNode> input, bool premultiply) {
    m_input = std::move(input);
    m_premultiply = premultiply;
    return S_OK;
}

// The input's pixels land in the caller's buffer first and are then converted there in place.
HRESULT ConverterNode::copy(const WicRect& r, std::uint8_t* out, std::size_t stride) const {
    if (HRESULT hr = m_input->copy(r, out, stride); FAILED(hr)) return hr;
    // When the alpha forms already agree, the copy is the whole result; e.g. a 32bppBGRA converter
    // over a straight frame.
    if (m_input->premultiplied() == m_premultiply) return S_OK;
    // Pixels go through load and store because the caller's rows need not be 4-byte aligned.
    for (int y = 0; y < r.height; ++y) {
        std::uint8_t* row = out + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < r.width; ++x) {
            std::uint32_t p = load(row + 4 * x);
            store(row + 4 * x, m_premultiply ? imaging::premultiply(p) : imaging::unpremultiply(p));
        }
    }
    return S_OK;
}

// Setting the input is what makes ready() true; the size and shrink limits are checked by
// IWICBitmapScaler_Initialize_Proxy before this runs.
HRESULT ScalerNode::initialize(std::shared_ptr<const SourceNode> input, std::uint32_t width,
                               std::uint32_t height, BitmapInterpolationMode mode) {
    m_input = std::move(input);
    m_width = width;
    m_height = height;
    m_mode = mode;
    return S_OK;
}

// The whole input is read on every call, even for a small rectangle, so each copy needs inW x inH
// x 4 bytes of scratch memory.
HRESULT ScalerNode::copy(const WicRect& r, std::uint8_t* out, std::size_t stride) const {
    const std::uint32_t inW = m_input->width(), inH = m_input->height();
    try {
        std::vector<std::uint32_t> in(static_cast<std::size_t>(inW) * inH);
        // The full input rectangle, copied with a tight stride of inW x 4 bytes into the vector.
        WicRect whole{0, 0, static_cast<std::int32_t>(inW), static_cast<std::int32_t>(inH)};
        if (HRESULT hr = m_input->copy(whole, reinterpret_cast<std::uint8_t*>(in.data()), inW * 4u);
            FAILED(hr))
            return hr;

        // Output pixel x is centred on the source coordinate (x + 0.5) * in / out.
        double sx = static_cast<double>(inW) / m_width, sy = static_cast<double>(inH) / m_height;
        // The mode decides the kernels and whether they widen with the scale.
        Kernels k = kernelsFor(m_mode);
        // Widening uses the scale only when shrinking: 400 to 100 pixels gives sx = 4, so the
        // kernel spreads over four source pixels, while 100 to 400 gives 0.25, which is raised to
        // 1.
        imaging::SeparableFilter filter(k.widen ? std::max(1.0, sx) : 1.0, k.widen ? std::max(1.0, sy) : 1.0,
                                        k.reconstruct, k.sample, 4);
        // Failing to build the filter is reported as lack of memory.
        if (!filter) return E_OUTOFMEMORY;
        // Taps are built only for output columns r.x to r.x + r.width, stepping through the source
        // in 16.16 fixed point by sx and clamping at the source's edges.
        imaging::AxisTaps xTaps(filter.xPhases(), filter.width(), filter.bitsX(), pixman_double_to_fixed(sx),
                                0, r.x, r.width, static_cast<int>(inW), imaging::Edge::Clamp);
        imaging::AxisTaps yTaps(filter.yPhases(), filter.height(), filter.bitsY(), pixman_double_to_fixed(sy),
                                0, r.y, r.height, static_cast<int>(inH), imaging::Edge::Clamp);

        // E.g. a stride of 4002 bytes or an odd buffer address fails this test; the resampler is
        // then sent to a temporary buffer instead.
        bool aligned = reinterpret_cast<std::uintptr_t>(out) % 4 == 0 && stride % 4 == 0;
        if (aligned) {
            // The input's alpha form is passed to the resampler, since this node's premultiplied()
            // is its input's.
            imaging::resample(in.data(), inW, xTaps, yTaps, reinterpret_cast<std::uint32_t*>(out), stride / 4,
                              premultiplied());
            return S_OK;
        }
        // A tightly packed buffer of r.width x r.height pixels, copied out row by row below.
        std::vector<std::uint32_t> scaled(static_cast<std::size_t>(r.width) *
                                          static_cast<std::size_t>(r.height));
        imaging::resample(in.data(), inW, xTaps, yTaps, scaled.data(), static_cast<std::size_t>(r.width),
                          premultiplied());
        for (int y = 0; y < r.height; ++y)
            std::memcpy(out + static_cast<std::size_t>(y) * stride,
                        scaled.data() + static_cast<std::size_t>(y) * r.width,
                        static_cast<std::size_t>(r.width) * 4);
    } catch (const std::bad_alloc&) {
        // Either scratch vector can fail to allocate; only bad_alloc becomes a result code, and
        // any other exception propagates.
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

// A function-local static is built on first use, and C++ makes that construction happen once even
// across threads. Frames, converters and scalers all share this one table.
platform::HandleTable<Source, BitmapSourceTag>& sources() {
    static platform::HandleTable<Source, BitmapSourceTag> table;
    return table;
}

} // namespace detail

using detail::sources;

// Bad handles and null out-pointers are reported before an armed fault, and the fault before the
// readiness check.
HRESULT IWICBitmapSource_GetSize_Proxy(BitmapSource source, std::uint32_t* width, std::uint32_t* height) {
    detail::Source* s = sources().get(source);
    if (!s || !width || !height) return E_INVALIDARG;
    if (fault::refuses("wic.IWICBitmapSource_GetSize_Proxy")) return E_OUTOFMEMORY;
    // Only an uninitialised converter or scaler fails here, since a frame is always ready.
    if (!s->node->ready()) return WINCODEC_ERR_NOTINITIALIZED;
    *width = s->node->width();
    *height = s->node->height();
    return S_OK;
}

// The dynamic_cast makes a frame or scaler handle passed as the converter an invalid argument. The
// alpha threshold and palette translation are ignored.
HRESULT IWICFormatConverter_Initialize_Proxy(FormatConverter converter, BitmapSource source,
                                             const Guid& destinationFormat, BitmapDitherType dither,
                                             Palette palette, double /*alphaThresholdPercent*/,
                                             BitmapPaletteType /*paletteTranslate*/) {
    detail::Source* c = sources().get(converter);
    detail::Source* in = sources().get(source);
    auto* node = c ? dynamic_cast<detail::ConverterNode*>(c->node.get()) : nullptr;
    if (!node || !in || dither != BitmapDitherType::None || palette) return E_INVALIDARG;
    // A converter is initialised at most once.
    if (node->ready()) return WINCODEC_ERR_WRONGSTATE;
    // Chaining onto an uninitialised converter or scaler is refused, so width() and height() never
    // reach a null input.
    if (!in->node->ready()) return WINCODEC_ERR_NOTINITIALIZED;
    // Only PBGRA turns premultiplication on and BGRA turns it off; any other format is refused.
    bool premultiply = destinationFormat == GUID_WICPixelFormat32bppPBGRA;
    if (!premultiply && destinationFormat != GUID_WICPixelFormat32bppBGRA)
        return WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
    if (fault::refuses("wic.IWICFormatConverter_Initialize_Proxy")) return E_OUTOFMEMORY;
    // The input node is shared, so it outlives the release of its own handle.
    return node->initialize(in->node, premultiply);
}

HRESULT IWICBitmapScaler_Initialize_Proxy(BitmapScaler scaler, BitmapSource source, std::uint32_t width,
                                          std::uint32_t height, BitmapInterpolationMode mode) {
    detail::Source* s = sources().get(scaler);
    detail::Source* in = sources().get(source);
    auto* node = s ? dynamic_cast<detail::ScalerNode*>(s->node.get()) : nullptr;
    // The mode is checked against 4 before it indexes kModeFaults, so only the five named entries
    // are ever read.
    auto modeValue = static_cast<std::uint32_t>(mode);
    if (!node || !in || modeValue > static_cast<std::uint32_t>(BitmapInterpolationMode::HighQualityCubic) ||
        width == 0 || height == 0)
        return E_INVALIDARG;
    if (node->ready()) return WINCODEC_ERR_WRONGSTATE;
    if (!in->node->ready()) return WINCODEC_ERR_NOTINITIALIZED;
    // The requested output size must pass the imaging layer's size limit.
    if (!imaging::sizeAllowed(width, height)) return WINCODEC_ERR_IMAGETOOLARGE;
    // The resampler steps through the source in 16.16 fixed point.
    if (in->node->width() / width >= 32767 || in->node->height() / height >= 32767)
        return WINCODEC_ERR_VALUEOUTOFRANGE;
    // Each mode can be refused on its own; the names are fixed, so that asking costs no allocation.
    static constexpr std::string_view kModeFaults[] = {
        "wic.IWICBitmapScaler_Initialize_Proxy.mode0", "wic.IWICBitmapScaler_Initialize_Proxy.mode1",
        "wic.IWICBitmapScaler_Initialize_Proxy.mode2", "wic.IWICBitmapScaler_Initialize_Proxy.mode3",
        "wic.IWICBitmapScaler_Initialize_Proxy.mode4"};
    // A mode refusal is E_INVALIDARG, a general one E_OUTOFMEMORY; both come before initialize, so
    // the scaler stays uninitialised.
    if (fault::refuses(kModeFaults[modeValue])) return E_INVALIDARG;
    if (fault::refuses("wic.IWICBitmapScaler_Initialize_Proxy")) return E_OUTOFMEMORY;
    return node->initialize(in->node, width, height, mode);
}

// A null rect means the whole source.
HRESULT IWICBitmapSource_CopyPixels_Proxy(BitmapSource source, const WicRect* rect, std::uint32_t stride,
                                          std::uint32_t bufferSize, std::uint8_t* buffer) {
    detail::Source* s = sources().get(source);
    if (!s) return E_INVALIDARG;
    if (!s->node->ready()) return WINCODEC_ERR_NOTINITIALIZED;
    const std::uint32_t w = s->node->width(), h = s->node->height();
    WicRect r = rect ? *rect : WicRect{0, 0, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
    // The sums are done in 64 bits so that a large x plus width cannot wrap; e.g. x = 5, width =
    // 10 on a 12-pixel source gives 15 > 12, which is invalid.
    if (!buffer || r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 ||
        static_cast<std::uint64_t>(r.x) + static_cast<std::uint64_t>(r.width) > w ||
        static_cast<std::uint64_t>(r.y) + static_cast<std::uint64_t>(r.height) > h)
        return E_INVALIDARG;
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(r.width) * 4;
    if (stride < rowBytes) return E_INVALIDARG;
    // The last row need not be padded to the stride: a rectangle 3 pixels wide and 2 high with
    // stride 16 needs 16 + 12 = 28 bytes. r.height is at least 1 here, so r.height - 1 cannot go
    // negative.
    if (static_cast<std::uint64_t>(stride) * static_cast<std::uint64_t>(r.height - 1) + rowBytes > bufferSize)
        return WINCODEC_ERR_INSUFFICIENTBUFFER;
    // The fault comes after every argument check, so invalid calls are reported as such even while
    // it is armed.
    if (fault::refuses("wic.IWICBitmapSource_CopyPixels_Proxy")) return E_OUTOFMEMORY;
    return s->node->copy(r, buffer, stride);
}

// Removing the handle drops only the table's share of the node; a converter or scaler reading it
// keeps it alive.
HRESULT Release(BitmapSource source) {
    return sources().remove(source) ? S_OK : E_INVALIDARG;
}

} // namespace wic
