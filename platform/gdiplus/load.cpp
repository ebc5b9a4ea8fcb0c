// Decoding picture files and streams into bitmaps.

#include "platform/common/fault.h"
#include "platform/common/try_make.h"
#include "platform/gdiplus/image.h"
#include "platform/gdiplus/objects_p.h"
#include "platform/imaging/decoder.h"
#include "platform/imaging/limits.h"
#include "platform/ole/stream.h"

#include <new>

namespace gdip {
namespace {

Status statusOf(imaging::Error e) {
    using imaging::Error;
    // Empty data counts as an unknown format, and a directory as AccessDenied; a value outside the
    // switch gives GenericError.
    switch (e) {
    case Error::None:
        return Ok;
    case Error::Empty:
    case Error::UnknownFormat:
        return UnknownImageFormat;
    case Error::BadHeader:
    case Error::Corrupt:
        return InvalidParameter;
    case Error::TooLarge:
    case Error::OutOfMemory:
        return OutOfMemory;
    case Error::NotFound:
        return FileNotFound;
    case Error::AccessDenied:
    case Error::IsDirectory:
        return AccessDenied;
    case Error::ReadFailed:
        return Win32Error;
    }
    return GenericError;
}

Status adopt(const imaging::Decoder& decoder, GpImage* image) {
    imaging::Image frame;
    // Only frame 0 is taken, so a GIF gives its first frame.
    if (imaging::Error e = decoder.frame(0, frame); e != imaging::Error::None) return statusOf(e);
    auto b = platform::tryMakeUnique<detail::Bitmap>();
    if (!b) return OutOfMemory;
    b->width = static_cast<int>(frame.width);
    b->height = static_cast<int>(frame.height);
    b->stride = static_cast<std::size_t>(frame.width) * 4;
    b->format = PixelFormat32bppARGB;
    // The decoded pixels are moved, not copied, into a straight-ARGB bitmap with rows packed at
    // width x 4 bytes.
    b->owned = std::move(frame.pixels);
    // bits must be set after the move, to point at the storage that owned now holds.
    b->bits = reinterpret_cast<std::uint8_t*>(b->owned.data());
    return detail::addObject(detail::images(), std::move(b), image);
}

} // namespace

Status GdipLoadImageFromFile(std::string_view path, GpImage* image) {
    if (!image) return InvalidParameter;
    *image = GpImage{};
    // A refusal armed by a test comes before the file is opened.
    if (fault::refuses("gdip.GdipLoadImageFromFile")) return OutOfMemory;
    std::unique_ptr<imaging::Decoder> decoder;
    if (imaging::Error e = imaging::Decoder::openFile(path, decoder); e != imaging::Error::None)
        return statusOf(e);
    return adopt(*decoder, image);
}

Status GdipLoadImageFromStream(ole::Stream* stream, GpImage* image) {
    if (!image || !stream) return InvalidParameter;
    *image = GpImage{};
    if (fault::refuses("gdip.GdipLoadImageFromStream")) return OutOfMemory;
    std::vector<std::uint8_t> bytes;
    // The rest of the stream is read into memory, up to imaging::kMaxEncodedBytes. E_OUTOFMEMORY
    // becomes OutOfMemory and any other failure Win32Error.
    if (HRESULT hr = ole::readRest(*stream, bytes, imaging::kMaxEncodedBytes); FAILED(hr))
        return hr == E_OUTOFMEMORY ? OutOfMemory : Win32Error;
    std::unique_ptr<imaging::Decoder> decoder;
    // Decoding works from the copied bytes, so the stream is not needed afterwards.
    if (imaging::Error e = imaging::Decoder::open(bytes, decoder); e != imaging::Error::None)
        return statusOf(e);
    return adopt(*decoder, image);
}

} // namespace gdip
