// Clipboard export: a picture as a device-independent bitmap with bit-field
// masks (CF_DIB) or with the version-5 header that also declares an alpha
// mask (CF_DIBV5). 32 bits a pixel, top row first, straight alpha; the
// control's key colour is not applied.

#include "image_control/checked_math.h"
#include "image_control/gdip_slots.h"
#include "image_control/image_view.h"
#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"

#include <array>
#include <cstring>

namespace imgctl {

namespace {

constexpr std::int32_t kDibHeaderBytes = 52;    // the 40-byte header and three masks
constexpr std::int32_t kDibV5HeaderBytes = 124; // the masks lie inside the header
constexpr std::uint32_t kRedMask = 0x00FF0000;
constexpr std::uint32_t kGreenMask = 0x0000FF00;
constexpr std::uint32_t kBlueMask = 0x000000FF;
constexpr std::uint32_t kAlphaMask = 0xFF000000;

void putLong(std::uint8_t* at, std::uint32_t value) {
    std::memcpy(at, &value, sizeof value);
}

// Everything before the pixels: the header, the masks and, for version 5,
// the colour-space fields, which all stay 0.
std::array<std::uint8_t, kDibV5HeaderBytes> blockHeader(const gdip::BitmapData& data, std::int32_t imageSize,
                                                        bool version5) {
    gdi::BitmapInfoHeader header;
    header.size = version5 ? kDibV5HeaderBytes : 40;
    header.width = static_cast<std::int32_t>(data.width);
    header.height = -static_cast<std::int32_t>(data.height);
    header.planes = 1;
    header.bitCount = 32;
    header.compression = gdi::BI_BITFIELDS;
    header.sizeImage = static_cast<std::uint32_t>(imageSize);
    std::array<std::uint8_t, kDibV5HeaderBytes> bytes{};
    std::memcpy(bytes.data(), &header, sizeof header);
    putLong(&bytes[40], kRedMask);
    putLong(&bytes[44], kGreenMask);
    putLong(&bytes[48], kBlueMask);
    if (version5) putLong(&bytes[52], kAlphaMask);
    return bytes;
}

} // namespace

bool ImageView::GdipSetClipboardDib(const PictureRef& oPic) {
    return pvSetClipboard(oPic, false);
}

bool ImageView::GdipSetClipboardDibV5(const PictureRef& oPic) {
    return pvSetClipboard(oPic, true);
}

bool ImageView::pvSetClipboard(const PictureRef& oPic, bool bVersion5) {
    bool result = false;
    gdip::GpBitmap hPictureBitmap;
    gdip::GpImageAttributes hPictureAttributes;
    gdip::BitmapData data;
    bool locked = false;
    gdi::HGLOBAL hMem;
    bool opened = false;
    bool taken = false;
    try {
        [&] {
            // The key attributes are made and released unused: pixels of the
            // key colour keep their colour and alpha.
            if (!pvPreparePicture(oPic, MaskColor(), hPictureBitmap, hPictureAttributes)) return;
            // No picture converts to no bitmap, and the lock fails here.
            if (gdip::GdipBitmapLockBits(hPictureBitmap, nullptr, gdip::ImageLockModeRead,
                                         gdip::PixelFormat32bppARGB, &data) != gdip::Ok)
                return;
            locked = true;
            std::int32_t headerBytes = bVersion5 ? kDibV5HeaderBytes : kDibHeaderBytes;
            std::int32_t imageSize = checkedMul(data.stride, static_cast<std::int32_t>(data.height));
            std::int32_t blockSize = checkedAdd(imageSize, headerBytes);
            std::array<std::uint8_t, kDibV5HeaderBytes> header = blockHeader(data, imageSize, bVersion5);

            hMem =
                gdi::GlobalAlloc(gdi::GMEM_MOVEABLE | gdi::GMEM_SHARE, static_cast<std::size_t>(blockSize));
            if (!hMem) return;
            auto* block = static_cast<std::uint8_t*>(gdi::GlobalLock(hMem));
            if (!block) return;
            gdi::RtlMoveMemory(block, header.data(), static_cast<std::size_t>(headerBytes));
            gdi::RtlMoveMemory(block + headerBytes, data.scan0, static_cast<std::size_t>(imageSize));
            gdi::GlobalUnlock(hMem);

            if (!gdi::OpenClipboard(m_site->hWnd())) return;
            opened = true;
            if (!gdi::EmptyClipboard()) return;
            taken = gdi::SetClipboardData(bVersion5 ? gdi::CF_DIBV5 : gdi::CF_DIB, hMem);
            result = taken;
        }();
    } catch (...) {
        pvReportError();
    }
    if (opened) gdi::CloseClipboard();
    if (hMem && !taken) gdi::GlobalFree(hMem);
    if (locked) gdip::GdipBitmapUnlockBits(hPictureBitmap, &data);
    dispose(hPictureBitmap);
    dispose(hPictureAttributes);
    return result;
}

} // namespace imgctl
