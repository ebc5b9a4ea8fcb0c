/*
 * Makes picture objects from pixels: createPicture packs the rows if needed, pairs them with a
 * one-bit mask into an icon and wraps that icon in a picture object; LoadPicture decodes a file's
 * first frame, premultiplies it and passes it to createPicture.
 */
#include "platform/toolkit/load_picture.h"

#include "platform/common/fault.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/icon.h"
#include "platform/imaging/decoder.h"
#include "platform/imaging/pixel.h"

#include <memory>
#include <new>
#include <vector>

namespace toolkit {

PictureRef createPicture(int width, int height, const std::uint32_t* pixels, int stride) {
    if (width <= 0 || height <= 0 || !pixels) return nullptr;
    // The bitmap takes rows with no gap between them.
    std::vector<std::uint32_t> rows;
    const std::uint32_t* packed = pixels;
    // Packed rows are used in place; the widened product cannot overflow. A width of 10 with a
    // stride of 48 copies 10 pixels out of each 48-byte row.
    if (static_cast<long long>(stride) != static_cast<long long>(width) * 4) {
        try {
            rows.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        for (int y = 0; y < height; ++y) {
            const auto* src = reinterpret_cast<const std::uint32_t*>(
                reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * stride);
            std::copy(src, src + width, rows.begin() + static_cast<std::ptrdiff_t>(y) * width);
        }
        packed = rows.data();
    }
    gdi::IconInfo info;
    info.mask = gdi::CreateBitmap(width, height, 1, 1, nullptr);
    info.colour = gdi::CreateBitmap(width, height, 1, 32, packed);
    gdi::HICON icon = info.mask && info.colour ? gdi::CreateIconIndirect(&info) : gdi::HICON{};
    // The bitmaps are deleted whether or not the icon was made.
    gdi::DeleteObject(info.mask);
    gdi::DeleteObject(info.colour);
    if (!icon) return nullptr;
    ole::PictureDescription description;
    description.kind = ole::PictureKind::Icon;
    description.handle = icon.value;
    PictureRef picture;
    // Only on failure is the icon destroyed here; on success the picture object keeps it.
    if (FAILED(ole::OleCreatePictureIndirect(description, true, &picture))) {
        gdi::DestroyIcon(icon);
        return nullptr;
    }
    return picture;
}

PictureRef LoadPicture(const std::string& path) {
    // A refusal from the fault check returns before the file is opened.
    if (fault::refuses("toolkit.LoadPicture")) return nullptr;
    // The layer's one decoder: the format from the content, the header's size
    // checked before anything is allocated.
    std::unique_ptr<imaging::Decoder> decoder;
    if (imaging::Decoder::openFile(path, decoder) != imaging::Error::None) return nullptr;
    imaging::Image frame;
    if (decoder->frame(0, frame) != imaging::Error::None) return nullptr;
    // Straight alpha from the file, premultiplied for compositing.
    imaging::premultiplyRow(frame.pixels.data(), frame.pixels.data(), frame.pixels.size());
    const int width = static_cast<int>(frame.width);
    // Passing width * 4 as the stride lets createPicture use the frame's buffer without copying
    // it.
    return createPicture(width, static_cast<int>(frame.height), frame.pixels.data(), width * 4);
}

} // namespace toolkit
