/*
 * Makes and reads bitmaps kept in the shared object table: makeBitmap builds a Bitmap of a given
 * size and depth, addBitmap turns it into a handle, and bitmap() finds it again. DIB sections are
 * always 32-bit and top-down, and they hand out their pixel address. Bitmaps made by CreateBitmap
 * take 1 or 32 bits and copy caller rows of another stride. GetDIBits turns either kind into
 * packed 32-bit rows in the order the caller's header asks for.
 */
#include "platform/gdi/bitmap.h"

#include "platform/common/fault.h"
#include "platform/gdi/objects_p.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace gdi {

using namespace detail;

namespace {

// A header whose size field differs from this struct is refused, as is anything other than one
// plane of uncompressed 32-bit pixels.
bool isRgb32(const BitmapInfoHeader& h) {
    return h.size == sizeof(BitmapInfoHeader) && h.planes == 1 && h.bitCount == 32 && h.compression == BI_RGB;
}

// In a one-bit row pixel x is bit 7 - x % 8 of byte x / 8, so x 10 reads bit 5 of byte 1; a set
// bit becomes white with alpha 0.
std::uint32_t pixelOf(const Bitmap& b, int x, int y) {
    const std::uint8_t* row = b.bits.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(b.stride);
    if (b.bitsPerPixel == 32) {
        std::uint32_t p;
        std::memcpy(&p, row + static_cast<std::size_t>(x) * 4, 4);
        return p;
    }
    bool set = (row[x / 8] >> (7 - x % 8)) & 1;
    return set ? 0x00FFFFFFu : 0u;
}

} // namespace

HBITMAP CreateDIBSection(HDC dc, const BitmapInfoHeader* header, unsigned usage, void** bits) {
    if (bits) *bits = nullptr;
    if (!header || !bits || usage != DIB_RGB_COLORS || !isRgb32(*header) || header->height >= 0 ||
        !optionalDcIsValid(dc) || fault::refuses("gdi.CreateDIBSection"))
        return {};
    // Negating the most negative height would overflow.
    if (header->height == std::numeric_limits<std::int32_t>::min()) return {};
    std::unique_ptr<Bitmap> b = makeBitmap(header->width, -header->height, 32);
    if (!b) return {};
    b->dibSection = true;
    void* address = b->bits.get();
    // The pixel address is read before the bitmap is handed over, because b is empty after the
    // move.
    HBITMAP handle = addBitmap(std::move(b));
    *bits = address;
    return handle;
}

HBITMAP CreateBitmap(int width, int height, unsigned planes, unsigned bitsPerPixel, const void* bits) {
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32) || fault::refuses("gdi.CreateBitmap"))
        return {};
    std::unique_ptr<Bitmap> b = makeBitmap(width, height, static_cast<int>(bitsPerPixel));
    if (!b) return {};
    if (bits) {
        // The caller's rows are padded to 16 bits, ours to 32.
        std::size_t sourceStride = bitsPerPixel == 1 ? (static_cast<std::size_t>(width) + 15) / 16 * 2
                                                     : static_cast<std::size_t>(width) * 4;
        const auto* source = static_cast<const std::uint8_t*>(bits);
        // Each source row is sourceStride bytes, copied to rows b->stride apart; width 20 at one
        // bit gives (20 + 15) / 16 * 2 = 4 bytes per source row.
        for (int y = 0; y < height; ++y)
            std::memcpy(b->bits.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(b->stride),
                        source + static_cast<std::size_t>(y) * sourceStride, sourceStride);
    }
    return addBitmap(std::move(b));
}

int GetDIBits(HDC dc, HBITMAP bitmapHandle, unsigned start, unsigned lines, void* bits,
              const BitmapInfoHeader* header, unsigned usage) {
    const Bitmap* b = bitmap(bitmapHandle);
    if (!b || !bits || !header || usage != DIB_RGB_COLORS || !isRgb32(*header) || header->width != b->width ||
        header->height == 0 || !optionalDcIsValid(dc) || fault::refuses("gdi.GetDIBits"))
        return 0;
    bool topDown = header->height < 0;
    // The header's height counts the rows the caller's layout has room for.
    std::uint64_t headerRows = topDown ? -static_cast<std::int64_t>(header->height) : header->height;
    // Only rows that both the bitmap and the caller's layout have are copied: a header of -100
    // over a 60-row bitmap offers 60.
    std::uint64_t available = std::min<std::uint64_t>(headerRows, static_cast<std::uint64_t>(b->height));
    if (start >= available) return 0;
    unsigned count = static_cast<unsigned>(std::min<std::uint64_t>(lines, available - start));

    auto* out = static_cast<std::uint8_t*>(bits);
    // Output rows are packed at width x 4 bytes, whatever the bitmap's own stride.
    std::size_t outStride = static_cast<std::size_t>(b->width) * 4;
    for (unsigned i = 0; i < count; ++i) {
        // Bottom-up rows are counted from the bitmap's last row.
        int y = topDown ? static_cast<int>(start + i) : b->height - 1 - static_cast<int>(start + i);
        std::uint8_t* row = out + i * outStride;
        if (b->bitsPerPixel == 32) {
            std::memcpy(row,
                        b->bits.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(b->stride),
                        outStride);
        } else {
            // One-bit rows are widened pixel by pixel through pixelOf.
            for (int x = 0; x < b->width; ++x) {
                std::uint32_t p = pixelOf(*b, x, y);
                std::memcpy(row + static_cast<std::size_t>(x) * 4, &p, 4);
            }
        }
    }
    return static_cast<int>(count);
}

// The pixel address is given only for DIB sections; the first field and the plane count are fixed
// at 0 and 1.
bool GetObject(HBITMAP handle, BitmapDescription* out) {
    const Bitmap* b = bitmap(handle);
    if (!b || !out) return false;
    *out = BitmapDescription{0,
                             b->width,
                             b->height,
                             b->stride,
                             1,
                             static_cast<std::uint16_t>(b->bitsPerPixel),
                             b->dibSection ? b->bits.get() : nullptr};
    return true;
}

} // namespace gdi
