#pragma once
// The imaging component: decoders that pick the codec from the content, their
// frames, a format converter to 32-bit premultiplied BGRA, a resampling bitmap
// scaler and pixel copies. Failures are negative result codes; describe()
// gives each a sentence for an error message.
//
// The operations that a test can make refuse through fault::arm, by name,
// each then returning E_OUTOFMEMORY:
//   wic.WICCreateImagingFactory_Proxy,
//   wic.IWICImagingFactory_CreateDecoderFromFilename_Proxy,
//   wic.IWICImagingFactory_CreateDecoderFromStream_Proxy,
//   wic.IWICBitmapDecoder_GetFrameCount_Proxy, wic.IWICBitmapDecoder_GetFrame_Proxy,
//   wic.IWICBitmapSource_GetSize_Proxy,
//   wic.IWICImagingFactory_CreateFormatConverter_Proxy,
//   wic.IWICFormatConverter_Initialize_Proxy,
//   wic.IWICImagingFactory_CreateBitmapScaler_Proxy,
//   wic.IWICBitmapScaler_Initialize_Proxy, wic.IWICBitmapSource_CopyPixels_Proxy;
// and besides:
//   wic.WICCreateImagingFactory_Proxy.0x237, wic.WICCreateImagingFactory_Proxy.0x236
//     refuse one factory version (WINCODEC_ERR_UNSUPPORTEDVERSION);
//   wic.IWICBitmapScaler_Initialize_Proxy.mode0 to .mode4 refuse one
//     interpolation mode (E_INVALIDARG), e.g. .mode4 the high-quality cubic.
// Release never refuses.

#include "platform/wic/live_objects.h"
#include "platform/wic/types.h"

#include <string>
#include <string_view>

namespace ole {
class Stream;
}

namespace wic {

// A factory for version 0x237 or 0x236; WINCODEC_ERR_UNSUPPORTEDVERSION for any other.
HRESULT WICCreateImagingFactory_Proxy(std::uint32_t sdkVersion, ImagingFactory* factory);

// A decoder for the file at a UTF-8 path, the codec chosen from its first
// bytes. `vendor` must be null (no preferred vendor); `desiredAccess` must
// include GENERIC_READ. The file is read and decoded at once and not kept
// open. WIC_E_FILE_NOT_FOUND, WIC_E_ACCESS_DENIED (also a directory),
// WINCODEC_ERR_COMPONENTNOTFOUND (no codec for the content),
// WINCODEC_ERR_BADHEADER, WINCODEC_ERR_BADIMAGE, WINCODEC_ERR_IMAGETOOLARGE.
HRESULT IWICImagingFactory_CreateDecoderFromFilename_Proxy(ImagingFactory factory, std::string_view path,
                                                           const Guid* vendor, std::uint32_t desiredAccess,
                                                           DecodeOptions options, BitmapDecoder* decoder);

// The same from the rest of a stream, read to its end at once.
HRESULT IWICImagingFactory_CreateDecoderFromStream_Proxy(ImagingFactory factory, ole::Stream* stream,
                                                         const Guid* vendor, DecodeOptions options,
                                                         BitmapDecoder* decoder);

// 1 for PNG, JPEG and BMP; the number of frames of a GIF.
HRESULT IWICBitmapDecoder_GetFrameCount_Proxy(BitmapDecoder decoder, std::uint32_t* count);

// Frame `index` (WINCODEC_ERR_FRAMEMISSING past the last) as a source of
// straight 32-bit BGRA pixels; a GIF's frame is composed as a viewer shows it.
HRESULT IWICBitmapDecoder_GetFrame_Proxy(BitmapDecoder decoder, std::uint32_t index,
                                         BitmapFrameDecode* frame);

// The size in pixels; WINCODEC_ERR_NOTINITIALIZED for a converter or scaler
// that was not initialised.
HRESULT IWICBitmapSource_GetSize_Proxy(BitmapSource source, std::uint32_t* width, std::uint32_t* height);

HRESULT IWICImagingFactory_CreateFormatConverter_Proxy(ImagingFactory factory, FormatConverter* converter);

// Makes the converter deliver `source`'s pixels in `destinationFormat`
// (32bppPBGRA or 32bppBGRA; WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT otherwise).
// Dithering, the palette and the alpha threshold do not matter for these
// formats: `dither` must be None and `palette` none. A second initialisation
// is WINCODEC_ERR_WRONGSTATE.
HRESULT IWICFormatConverter_Initialize_Proxy(FormatConverter converter, BitmapSource source,
                                             const Guid& destinationFormat, BitmapDitherType dither,
                                             Palette palette, double alphaThresholdPercent,
                                             BitmapPaletteType paletteTranslate);

HRESULT IWICImagingFactory_CreateBitmapScaler_Proxy(ImagingFactory factory, BitmapScaler* scaler);

// Makes the scaler deliver `source` resampled to width x height in the
// source's format. A zero size is E_INVALIDARG, one beyond the layer's limit
// WINCODEC_ERR_IMAGETOOLARGE, a shrinking by 32767 times or more
// WINCODEC_ERR_VALUEOUTOFRANGE. A refused initialisation leaves the scaler
// uninitialised, so it can be initialised again; a second successful one is
// WINCODEC_ERR_WRONGSTATE.
HRESULT IWICBitmapScaler_Initialize_Proxy(BitmapScaler scaler, BitmapSource source, std::uint32_t width,
                                          std::uint32_t height, BitmapInterpolationMode mode);

// Writes the pixels of `rect` (null: the whole source) row after row, top row
// first, `stride` bytes apart, into `buffer` of `bufferSize` bytes.
// E_INVALIDARG for a null buffer, a rectangle outside the source or a stride
// below width x 4; WINCODEC_ERR_INSUFFICIENTBUFFER when the rows do not fit.
HRESULT IWICBitmapSource_CopyPixels_Proxy(BitmapSource source, const WicRect* rect, std::uint32_t stride,
                                          std::uint32_t bufferSize, std::uint8_t* buffer);

// Frees the handle (a source lives on while a converter or scaler reads it).
// E_INVALIDARG for a stale handle.
HRESULT Release(ImagingFactory factory);
HRESULT Release(BitmapDecoder decoder);
HRESULT Release(BitmapSource source);

// A sentence describing `result`, for an error message; e.g. "The image data
// is damaged." for WINCODEC_ERR_BADIMAGE. Unknown codes give their number.
std::string describe(HRESULT result);

} // namespace wic
