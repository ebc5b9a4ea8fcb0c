#pragma once
// Values and handles of the imaging component.
//
// Factories, decoders and bitmap sources are small typed handles checked
// against their tables; each is freed by Release. A frame, a format converter
// and a bitmap scaler are all bitmap sources: they share one handle type, and
// a source keeps the sources it reads from alive, so they may be released in
// any order.

#include "platform/common/handle_table.h"
#include "platform/common/hresult.h"

#include <cstdint>

namespace wic {

using ImagingFactory = platform::Handle<struct ImagingFactoryTag>;
using BitmapDecoder = platform::Handle<struct BitmapDecoderTag>;
using BitmapSource = platform::Handle<struct BitmapSourceTag>;
using BitmapFrameDecode = BitmapSource;
using FormatConverter = BitmapSource;
using BitmapScaler = BitmapSource;
// No call makes a palette; only none is passed.
using Palette = platform::Handle<struct PaletteTag>;

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::uint8_t data4[8] = {};
    friend constexpr bool operator==(const Guid&, const Guid&) = default;
};

// What a frame delivers: 32-bit blue, green, red, alpha with straight alpha.
constexpr Guid GUID_WICPixelFormat32bppBGRA{
    0x6FDDC324, 0x4E03, 0x4BFE, {0xB1, 0x85, 0x3D, 0x77, 0x76, 0x8D, 0xC9, 0x0F}};
// The same with the colours premultiplied by alpha.
constexpr Guid GUID_WICPixelFormat32bppPBGRA{
    0x6FDDC324, 0x4E03, 0x4BFE, {0xB1, 0x85, 0x3D, 0x77, 0x76, 0x8D, 0xC9, 0x10}};

// The two factory versions this component implements.
constexpr std::uint32_t WINCODEC_SDK_VERSION1 = 0x236;
constexpr std::uint32_t WINCODEC_SDK_VERSION2 = 0x237;

// The access right a decoder from a file needs.
constexpr std::uint32_t GENERIC_READ = 0x80000000u;

enum class DecodeOptions : std::uint32_t { MetadataCacheOnDemand = 0, MetadataCacheOnLoad = 1 };
enum class BitmapDitherType : std::uint32_t { None = 0 };
enum class BitmapPaletteType : std::uint32_t { Custom = 0 };

enum class BitmapInterpolationMode : std::uint32_t {
    NearestNeighbor = 0,
    Linear = 1,
    Cubic = 2,
    Fant = 3,             // area averaging
    HighQualityCubic = 4, // cubic widened to the scale when shrinking
};

struct WicRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Failures of this component (all negative).
constexpr HRESULT WINCODEC_ERR_WRONGSTATE = static_cast<HRESULT>(0x88982F04u);
constexpr HRESULT WINCODEC_ERR_VALUEOUTOFRANGE = static_cast<HRESULT>(0x88982F05u);
constexpr HRESULT WINCODEC_ERR_UNSUPPORTEDVERSION = static_cast<HRESULT>(0x88982F0Bu);
constexpr HRESULT WINCODEC_ERR_NOTINITIALIZED = static_cast<HRESULT>(0x88982F0Cu);
constexpr HRESULT WINCODEC_ERR_COMPONENTNOTFOUND = static_cast<HRESULT>(0x88982F50u);
constexpr HRESULT WINCODEC_ERR_BADIMAGE = static_cast<HRESULT>(0x88982F60u);
constexpr HRESULT WINCODEC_ERR_BADHEADER = static_cast<HRESULT>(0x88982F61u);
constexpr HRESULT WINCODEC_ERR_FRAMEMISSING = static_cast<HRESULT>(0x88982F62u);
constexpr HRESULT WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT = static_cast<HRESULT>(0x88982F80u);
constexpr HRESULT WINCODEC_ERR_INSUFFICIENTBUFFER = static_cast<HRESULT>(0x88982F8Cu);
constexpr HRESULT WINCODEC_ERR_IMAGETOOLARGE = static_cast<HRESULT>(0x88982F9Fu);
constexpr HRESULT WIC_E_FILE_NOT_FOUND = static_cast<HRESULT>(0x80070002u);
constexpr HRESULT WIC_E_ACCESS_DENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT WIC_E_READ_FAULT = static_cast<HRESULT>(0x8007001Eu);

} // namespace wic
