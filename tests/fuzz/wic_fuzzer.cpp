// Decodes arbitrary bytes through the imaging component from a stream, then
// takes the frames through a converter and a scaler to a small size and copies
// their pixels, as the image control does. The last byte picks the size and the
// interpolation mode; the decoders ignore bytes after a picture's end.

#include "platform/ole/stream.h"
#include "platform/wic/wic.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint64_t kPixelBudget = std::uint64_t{1} << 24;

struct Target {
    std::uint32_t width = 1, height = 1;
    wic::BitmapInterpolationMode mode = wic::BitmapInterpolationMode::NearestNeighbor;
};

void scale(wic::ImagingFactory factory, wic::BitmapFrameDecode frame, const Target& target) {
    wic::FormatConverter converter;
    wic::BitmapScaler scaler;
    if (wic::IWICImagingFactory_CreateFormatConverter_Proxy(factory, &converter) != S_OK) return;
    if (wic::IWICFormatConverter_Initialize_Proxy(converter, frame, wic::GUID_WICPixelFormat32bppPBGRA,
                                                  wic::BitmapDitherType::None, wic::Palette{}, 0.0,
                                                  wic::BitmapPaletteType::Custom) == S_OK &&
        wic::IWICImagingFactory_CreateBitmapScaler_Proxy(factory, &scaler) == S_OK) {
        if (wic::IWICBitmapScaler_Initialize_Proxy(scaler, converter, target.width, target.height,
                                                   target.mode) == S_OK) {
            std::vector<std::uint8_t> pixels(std::size_t{target.width} * target.height * 4);
            (void)wic::IWICBitmapSource_CopyPixels_Proxy(
                scaler, nullptr, target.width * 4, static_cast<std::uint32_t>(pixels.size()), pixels.data());
        }
        wic::Release(scaler);
    }
    wic::Release(converter);
}

// Frame `index` scaled; its size in pixels (0 when it cannot be had).
std::uint64_t drawFrame(wic::ImagingFactory factory, wic::BitmapDecoder decoder, std::uint32_t index,
                        const Target& target) {
    wic::BitmapFrameDecode frame;
    if (wic::IWICBitmapDecoder_GetFrame_Proxy(decoder, index, &frame) != S_OK) return 0;
    std::uint32_t width = 0, height = 0;
    (void)wic::IWICBitmapSource_GetSize_Proxy(frame, &width, &height);
    scale(factory, frame, target);
    wic::Release(frame);
    return std::uint64_t{width} * height;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static wic::ImagingFactory factory = [] {
        wic::ImagingFactory f;
        (void)wic::WICCreateImagingFactory_Proxy(wic::WINCODEC_SDK_VERSION2, &f);
        return f;
    }();
    auto stream = ole::SHCreateMemStream(data, static_cast<std::uint32_t>(size));
    wic::BitmapDecoder decoder;
    if (!stream ||
        wic::IWICImagingFactory_CreateDecoderFromStream_Proxy(
            factory, stream.get(), nullptr, wic::DecodeOptions::MetadataCacheOnDemand, &decoder) != S_OK)
        return 0;
    const std::uint8_t last = size > 0 ? data[size - 1] : 0;
    const Target target{1u + last / 5u % 8u * 5u, 1u + last / 40u * 5u,
                        static_cast<wic::BitmapInterpolationMode>(last % 5u)};
    std::uint32_t count = 0;
    if (wic::IWICBitmapDecoder_GetFrameCount_Proxy(decoder, &count) == S_OK && count > 0) {
        // Each frame is a whole canvas, however few bytes encode it, so besides
        // the last one, which is composed over all the frames before it, only
        // the first frames within a budget are taken.
        const std::uint64_t canvas = drawFrame(factory, decoder, count - 1, target);
        for (std::uint32_t i = 0; i + 1 < count && (i + 2) * canvas <= kPixelBudget; ++i)
            drawFrame(factory, decoder, i, target);
    }
    wic::Release(decoder);
    return 0;
}
