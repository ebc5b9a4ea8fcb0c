// The factory, decoders and the creation of sources.

#include "platform/common/fault.h"
#include "platform/common/try_make.h"
#include "platform/imaging/limits.h"
#include "platform/ole/stream.h"
#include "platform/wic/live_objects.h"
#include "platform/wic/objects_p.h"
#include "platform/wic/wic.h"

#include <new>
#include <vector>

namespace wic {
namespace detail {

// Handles of each kind live in a function-local table, built on first use and shared for the
// process; liveObjectCount adds up their sizes.
platform::HandleTable<Factory, ImagingFactoryTag>& factories() {
    static platform::HandleTable<Factory, ImagingFactoryTag> table;
    return table;
}

platform::HandleTable<Decoder, BitmapDecoderTag>& decoders() {
    static platform::HandleTable<Decoder, BitmapDecoderTag> table;
    return table;
}

} // namespace detail

namespace {

// Maps a decoding error to the code callers see: an empty input and an unknown format both mean no
// decoder matched, and a directory counts as access denied. A value outside the switch gives
// E_FAIL.
HRESULT resultOf(imaging::Error e) {
    using imaging::Error;
    switch (e) {
    case Error::None:
        return S_OK;
    case Error::Empty:
    case Error::UnknownFormat:
        return WINCODEC_ERR_COMPONENTNOTFOUND;
    case Error::BadHeader:
        return WINCODEC_ERR_BADHEADER;
    case Error::TooLarge:
        return WINCODEC_ERR_IMAGETOOLARGE;
    case Error::Corrupt:
        return WINCODEC_ERR_BADIMAGE;
    case Error::OutOfMemory:
        return E_OUTOFMEMORY;
    case Error::NotFound:
        return WIC_E_FILE_NOT_FOUND;
    case Error::AccessDenied:
    case Error::IsDirectory:
        return WIC_E_ACCESS_DENIED;
    case Error::ReadFailed:
        return WIC_E_READ_FAULT;
    }
    return E_FAIL;
}

HRESULT addDecoder(std::unique_ptr<imaging::Decoder> decoded, BitmapDecoder* decoder) {
    auto d = platform::tryMakeUnique<detail::Decoder>();
    // A null d, whether from construction or from the failed move below, is still passed to
    // addObject, which decides the result and leaves the handle as it was set.
    if (d) {
        // The shared owner's control block is allocated here; on failure the
        // decoded picture is freed.
        try {
            d->decoder = std::move(decoded);
        } catch (const std::bad_alloc&) {
            d.reset();
        }
    }
    return detail::addObject(detail::decoders(), std::move(d), decoder);
}

// Shared path for the converter and the scaler. The output is cleared first, then a null pointer
// gives E_POINTER, an unknown factory E_INVALIDARG, and a refusal for this operation name
// E_OUTOFMEMORY.
template <typename Node> HRESULT addSource(ImagingFactory factory, BitmapSource* out, const char* operation) {
    if (!out) return E_POINTER;
    *out = BitmapSource{};
    if (!detail::factories().get(factory)) return E_INVALIDARG;
    if (fault::refuses(operation)) return E_OUTOFMEMORY;
    auto source = platform::tryMakeUnique<detail::Source>();
    if (source) source->node = platform::tryMakeShared<Node>();
    // A source without its node is dropped, so addObject never registers a half-built source.
    if (source && !source->node) source.reset();
    return detail::addObject(detail::sources(), std::move(source), out);
}

} // namespace

HRESULT WICCreateImagingFactory_Proxy(std::uint32_t sdkVersion, ImagingFactory* factory) {
    if (!factory) return E_POINTER;
    *factory = ImagingFactory{};
    // Only the two SDK versions are accepted. Each has its own refusal name, checked before the
    // general one, and a refusal there is reported as an unsupported version.
    if (sdkVersion != WINCODEC_SDK_VERSION1 && sdkVersion != WINCODEC_SDK_VERSION2)
        return WINCODEC_ERR_UNSUPPORTEDVERSION;
    if ((sdkVersion == WINCODEC_SDK_VERSION2 && fault::refuses("wic.WICCreateImagingFactory_Proxy.0x237")) ||
        (sdkVersion == WINCODEC_SDK_VERSION1 && fault::refuses("wic.WICCreateImagingFactory_Proxy.0x236")))
        return WINCODEC_ERR_UNSUPPORTEDVERSION;
    if (fault::refuses("wic.WICCreateImagingFactory_Proxy")) return E_OUTOFMEMORY;
    return detail::addObject(detail::factories(), platform::tryMakeUnique<detail::Factory>(), factory);
}

HRESULT IWICImagingFactory_CreateDecoderFromFilename_Proxy(ImagingFactory factory, std::string_view path,
                                                           const Guid* vendor, std::uint32_t desiredAccess,
                                                           DecodeOptions /*options*/,
                                                           BitmapDecoder* decoder) {
    if (!decoder) return E_POINTER;
    *decoder = BitmapDecoder{};
    // A vendor must not be given, and the requested access must include GENERIC_READ. The decode
    // options are ignored.
    if (!detail::factories().get(factory) || vendor || (desiredAccess & GENERIC_READ) == 0)
        return E_INVALIDARG;
    if (fault::refuses("wic.IWICImagingFactory_CreateDecoderFromFilename_Proxy")) return E_OUTOFMEMORY;
    std::unique_ptr<imaging::Decoder> decoded;
    // The file is opened and its format recognised before any handle exists, so every failure
    // leaves *decoder null.
    if (imaging::Error e = imaging::Decoder::openFile(path, decoded); e != imaging::Error::None)
        return resultOf(e);
    return addDecoder(std::move(decoded), decoder);
}

HRESULT IWICImagingFactory_CreateDecoderFromStream_Proxy(ImagingFactory factory, ole::Stream* stream,
                                                         const Guid* vendor, DecodeOptions /*options*/,
                                                         BitmapDecoder* decoder) {
    if (!decoder) return E_POINTER;
    *decoder = BitmapDecoder{};
    if (!detail::factories().get(factory) || !stream || vendor) return E_INVALIDARG;
    if (fault::refuses("wic.IWICImagingFactory_CreateDecoderFromStream_Proxy")) return E_OUTOFMEMORY;
    std::vector<std::uint8_t> bytes;
    // The rest of the stream is read, up to imaging::kMaxEncodedBytes. Any failure other than
    // E_OUTOFMEMORY is reported as a read fault.
    if (HRESULT hr = ole::readRest(*stream, bytes, imaging::kMaxEncodedBytes); FAILED(hr))
        return hr == E_OUTOFMEMORY ? E_OUTOFMEMORY : WIC_E_READ_FAULT;
    std::unique_ptr<imaging::Decoder> decoded;
    if (imaging::Error e = imaging::Decoder::open(bytes, decoded); e != imaging::Error::None)
        return resultOf(e);
    return addDecoder(std::move(decoded), decoder);
}

HRESULT IWICBitmapDecoder_GetFrameCount_Proxy(BitmapDecoder decoder, std::uint32_t* count) {
    // The lookup comes before the pointer check, but a null count still wins with E_POINTER. The
    // count is not cleared on failure.
    detail::Decoder* d = detail::decoders().get(decoder);
    if (!count) return E_POINTER;
    if (!d) return E_INVALIDARG;
    if (fault::refuses("wic.IWICBitmapDecoder_GetFrameCount_Proxy")) return E_OUTOFMEMORY;
    *count = d->decoder->frameCount();
    return S_OK;
}

HRESULT IWICBitmapDecoder_GetFrame_Proxy(BitmapDecoder decoder, std::uint32_t index,
                                         BitmapFrameDecode* frame) {
    if (!frame) return E_POINTER;
    *frame = BitmapFrameDecode{};
    detail::Decoder* d = detail::decoders().get(decoder);
    if (!d) return E_INVALIDARG;
    // A missing frame is reported before a refusal can fire. Frame indices run from 0 to
    // frameCount() - 1.
    if (index >= d->decoder->frameCount()) return WINCODEC_ERR_FRAMEMISSING;
    if (fault::refuses("wic.IWICBitmapDecoder_GetFrame_Proxy")) return E_OUTOFMEMORY;
    imaging::Image image;
    // The frame is decoded in full here; its image moves into the new FrameNode.
    if (imaging::Error e = d->decoder->frame(index, image); e != imaging::Error::None) return resultOf(e);
    auto source = platform::tryMakeUnique<detail::Source>();
    if (source) source->node = platform::tryMakeShared<detail::FrameNode>(std::move(image));
    if (source && !source->node) source.reset();
    return detail::addObject(detail::sources(), std::move(source), frame);
}

HRESULT IWICImagingFactory_CreateFormatConverter_Proxy(ImagingFactory factory, FormatConverter* converter) {
    return addSource<detail::ConverterNode>(factory, converter,
                                            "wic.IWICImagingFactory_CreateFormatConverter_Proxy");
}

HRESULT IWICImagingFactory_CreateBitmapScaler_Proxy(ImagingFactory factory, BitmapScaler* scaler) {
    return addSource<detail::ScalerNode>(factory, scaler, "wic.IWICImagingFactory_CreateBitmapScaler_Proxy");
}

// Unknown handles, including ones already released, give E_INVALIDARG, so releasing twice reports
// an error on the second call.
HRESULT Release(ImagingFactory factory) {
    return detail::factories().remove(factory) ? S_OK : E_INVALIDARG;
}

HRESULT Release(BitmapDecoder decoder) {
    return detail::decoders().remove(decoder) ? S_OK : E_INVALIDARG;
}

// Frames, converters and scalers all live in the one sources() table.
std::size_t liveObjectCount() {
    return detail::factories().size() + detail::decoders().size() + detail::sources().size();
}

} // namespace wic
