// Every allocation of the imaging component's calls refused in turn: each
// call gives its failure result, lets no exception out and keeps nothing.

#include "platform/ole/stream.h"
#include "platform/wic/live_objects.h"
#include "platform/wic/wic.h"
#include "testing/test_pictures.h"
#include "tests/platform/common/refused_allocations.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace wic;

// Built on the first call and kept for the rest of the process, so every run of the scenario
// decodes the same 12 by 8 picture.
const std::vector<std::uint8_t>& pngBytes() {
    static const std::vector<std::uint8_t> bytes = testpictures::encodePng(testpictures::cardLike(12, 8));
    return bytes;
}

// Decodes the picture and reads a corner of it through the converter and
// the scaler, releasing everything.
bool decodeConvertScale() {
    // Static so the 96-byte target (6 by 4 pixels, 4 bytes each) stays off the stack; its contents
    // are never checked, only the result of the copy.
    static std::uint8_t pixels[6 * 4 * 4];
    // Every handle is released below whether or not its step ran, so the result of each Release is
    // ignored.
    ImagingFactory factory;
    BitmapDecoder decoder;
    BitmapFrameDecode frame;
    FormatConverter converter;
    BitmapScaler scaler;
    auto stream = ole::SHCreateMemStream(pngBytes().data(), static_cast<std::uint32_t>(pngBytes().size()));
    // The && chain stops at the first failing step, so ok is true only when every creation and
    // initialization succeeded.
    bool ok = stream && SUCCEEDED(WICCreateImagingFactory_Proxy(WINCODEC_SDK_VERSION2, &factory)) &&
              SUCCEEDED(IWICImagingFactory_CreateDecoderFromStream_Proxy(
                  factory, stream.get(), nullptr, DecodeOptions::MetadataCacheOnDemand, &decoder)) &&
              SUCCEEDED(IWICBitmapDecoder_GetFrame_Proxy(decoder, 0, &frame)) &&
              SUCCEEDED(IWICImagingFactory_CreateFormatConverter_Proxy(factory, &converter)) &&
              SUCCEEDED(IWICFormatConverter_Initialize_Proxy(converter, frame, GUID_WICPixelFormat32bppPBGRA,
                                                             BitmapDitherType::None, Palette{}, 0.0,
                                                             BitmapPaletteType::Custom)) &&
              SUCCEEDED(IWICImagingFactory_CreateBitmapScaler_Proxy(factory, &scaler)) &&
              SUCCEEDED(IWICBitmapScaler_Initialize_Proxy(scaler, converter, 9, 6,
                                                          BitmapInterpolationMode::HighQualityCubic));
    // The top-left 6 by 4 pixels of the 9 by 6 scaled picture; a stride of 24 bytes (6 pixels
    // times 4) needs 4 * 24 = 96 bytes, the whole buffer.
    WicRect corner{0, 0, 6, 4};
    ok = ok && SUCCEEDED(IWICBitmapSource_CopyPixels_Proxy(scaler, &corner, 24, sizeof pixels, pixels));
    // Released in the reverse order of creation, on success and failure alike, so no handle from
    // this call stays held.
    Release(scaler);
    Release(converter);
    Release(frame);
    Release(decoder);
    Release(factory);
    return ok;
}

TEST(WicAllocation, RefusedMemoryBecomesTheFailureResult) {
    // The live-object counter is handed over as the measure behind "keeps nothing".
    faulttest::refuseEachAllocation("decode, convert and scale", decodeConvertScale, wic::liveObjectCount);
}

} // namespace
