// Decodes arbitrary bytes through the imaging component from a stream, then
// takes every frame through a converter and a scaler down to a small size and
// copies its pixels, as the image control does.

#include "platform/ole/stream.h"
#include "platform/wic/wic.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr std::uint32_t kTarget = 16;

void drawFrame(wic::ImagingFactory factory, wic::BitmapFrameDecode frame, std::uint32_t index) {
    wic::FormatConverter converter;
    wic::BitmapScaler scaler;
    if (wic::IWICImagingFactory_CreateFormatConverter_Proxy(factory, &converter) != S_OK) return;
    if (wic::IWICFormatConverter_Initialize_Proxy(converter, frame, wic::GUID_WICPixelFormat32bppPBGRA,
                                                  wic::BitmapDitherType::None, wic::Palette{}, 0.0,
                                                  wic::BitmapPaletteType::Custom) == S_OK &&
        wic::IWICImagingFactory_CreateBitmapScaler_Proxy(factory, &scaler) == S_OK) {
        // Each frame tries another interpolation mode, so that all of them meet fuzzed pixels.
        auto mode = static_cast<wic::BitmapInterpolationMode>(index % 5);
        if (wic::IWICBitmapScaler_Initialize_Proxy(scaler, converter, kTarget, kTarget, mode) == S_OK) {
            std::vector<std::uint8_t> pixels(kTarget * kTarget * 4);
            (void)wic::IWICBitmapSource_CopyPixels_Proxy(
                scaler, nullptr, kTarget * 4, static_cast<std::uint32_t>(pixels.size()), pixels.data());
        }
        wic::Release(scaler);
    }
    wic::Release(converter);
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
    std::uint32_t count = 0;
    (void)wic::IWICBitmapDecoder_GetFrameCount_Proxy(decoder, &count);
    for (std::uint32_t i = 0; i < count; ++i) {
        wic::BitmapFrameDecode frame;
        if (wic::IWICBitmapDecoder_GetFrame_Proxy(decoder, i, &frame) != S_OK) continue;
        drawFrame(factory, frame, i);
        wic::Release(frame);
    }
    wic::Release(decoder);
    return 0;
}
