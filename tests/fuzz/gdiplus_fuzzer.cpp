// Loads arbitrary bytes through the graphics library's stream loader and reads
// the resulting bitmap back, as the image control does with a picture it is given.

#include "platform/gdiplus/gdiplus.h"
#include "platform/ole/stream.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto stream = ole::SHCreateMemStream(data, static_cast<std::uint32_t>(size));
    gdip::GpImage image;
    if (!stream || gdip::GdipLoadImageFromStream(stream.get(), &image) != gdip::Ok) return 0;
    float width = 0, height = 0;
    (void)gdip::GdipGetImageDimension(image, &width, &height);
    gdip::BitmapData locked{};
    if (gdip::GdipBitmapLockBits(image, nullptr, gdip::ImageLockModeRead, gdip::PixelFormat32bppPARGB,
                                 &locked) == gdip::Ok)
        (void)gdip::GdipBitmapUnlockBits(image, &locked);
    (void)gdip::GdipDisposeImage(image);
    return 0;
}
