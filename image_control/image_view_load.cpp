// Picture loading: a file or the bytes of one, decoded by the graphics library
// or by the imaging component, drawn or copied at its natural or a target size
// into a 32-bit top-down bitmap with premultiplied alpha, and wrapped as a
// picture object of icon kind that owns its icon.

#include "image_control/checked_math.h"
#include "image_control/control_error.h"
#include "image_control/gdip_slots.h"
#include "image_control/image_view.h"
#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/ole/ole.h"
#include "platform/wic/wic.h"

#include <cmath>
#include <functional>

namespace imgctl {

namespace {

// The single-precision value nearest to 0.0001: a target below it in
// absolute value means the natural size.
constexpr float kTargetThreshold = 0.0001f;

// A memory stream over a copy of the buffer's bytes, from its lower bound to
// its upper bound; an unusable buffer raises a subscript-out-of-range error.
std::shared_ptr<ole::Stream> streamOf(ByteArray& baBuffer) {
    std::uint8_t& first = baBuffer.at(baBuffer.lowerBound());
    auto count = static_cast<std::uint32_t>(baBuffer.upperBound() - baBuffer.lowerBound() + 1);
    return ole::SHCreateMemStream(&first, count);
}

} // namespace

void ImageView::pvCheckHResult(HRESULT hResult) {
    if (hResult < 0) throw ControlError(hResult, wic::describe(hResult));
}

PictureRef ImageView::GdipLoadPicture(const std::string& sFileName, std::int32_t TargetWidth,
                                      std::int32_t TargetHeight) {
    PictureRef result;
    try {
        gdip::GpImage hImage;
        if (gdip::GdipLoadImageFromFile(sFileName, &hImage) == gdip::Ok)
            result =
                pvLoadPicture(hImage, {}, static_cast<float>(TargetWidth), static_cast<float>(TargetHeight));
    } catch (...) {
        pvReportError();
    }
    return result;
}

PictureRef ImageView::GdipLoadPictureArray(ByteArray& baBuffer, std::int32_t TargetWidth,
                                           std::int32_t TargetHeight) {
    PictureRef result;
    try {
        std::shared_ptr<ole::Stream> stream = streamOf(baBuffer);
        gdip::GpImage hImage;
        if (stream && gdip::GdipLoadImageFromStream(stream.get(), &hImage) == gdip::Ok)
            result =
                pvLoadPicture(hImage, {}, static_cast<float>(TargetWidth), static_cast<float>(TargetHeight));
    } catch (...) {
        pvReportError();
    }
    return result;
}

PictureRef ImageView::WicLoadPicture(const std::string& sFileName, std::int32_t TargetWidth,
                                     std::int32_t TargetHeight, std::int32_t ImageFrame) {
    return pvWicLoad(
        [&](wic::BitmapDecoder& pDecoder) {
            pvCheckHResult(wic::IWICImagingFactory_CreateDecoderFromFilename_Proxy(
                m_pWicFactory, sFileName, nullptr, wic::GENERIC_READ,
                wic::DecodeOptions::MetadataCacheOnDemand, &pDecoder));
        },
        TargetWidth, TargetHeight, ImageFrame);
}

PictureRef ImageView::WicLoadPictureArray(ByteArray& baBuffer, std::int32_t TargetWidth,
                                          std::int32_t TargetHeight, std::int32_t ImageFrame) {
    // The stream lives until the method returns.
    std::shared_ptr<ole::Stream> stream;
    return pvWicLoad(
        [&](wic::BitmapDecoder& pDecoder) {
            stream = streamOf(baBuffer);
            if (stream)
                pvCheckHResult(wic::IWICImagingFactory_CreateDecoderFromStream_Proxy(
                    m_pWicFactory, stream.get(), nullptr, wic::DecodeOptions::MetadataCacheOnDemand,
                    &pDecoder));
        },
        TargetWidth, TargetHeight, ImageFrame);
}

// The factory comes first, before the file or the buffer is looked at; then
// the decoder that `createDecoder` makes (or none), the frame and the copy.
PictureRef ImageView::pvWicLoad(const std::function<void(wic::BitmapDecoder&)>& createDecoder,
                                std::int32_t TargetWidth, std::int32_t TargetHeight,
                                std::int32_t ImageFrame) {
    PictureRef result;
    wic::BitmapDecoder pDecoder;
    wic::BitmapFrameDecode pFrame;
    try {
        [&] {
            if (!pvEnsureWicFactory()) return;
            createDecoder(pDecoder);
            if (!pDecoder) return;
            std::uint32_t count = 0;
            pvCheckHResult(wic::IWICBitmapDecoder_GetFrameCount_Proxy(pDecoder, &count));
            // Compared as signed numbers: a negative index goes on to the
            // decoder, whose refusal is recorded.
            if (!(ImageFrame < static_cast<std::int32_t>(count))) return;
            pvCheckHResult(wic::IWICBitmapDecoder_GetFrame_Proxy(
                pDecoder, static_cast<std::uint32_t>(ImageFrame), &pFrame));
            if (!pFrame) return;
            result =
                pvLoadPicture({}, pFrame, static_cast<float>(TargetWidth), static_cast<float>(TargetHeight));
        }();
    } catch (...) {
        pvReportError();
    }
    if (pFrame) wic::Release(pFrame);
    if (pDecoder) wic::Release(pDecoder);
    return result;
}

// Version 0x237 first; its refusal is not recorded, that of 0x236 is. An
// instance keeps its factory once it has one.
bool ImageView::pvEnsureWicFactory() {
    if (!m_pWicFactory && wic::WICCreateImagingFactory_Proxy(wic::WINCODEC_SDK_VERSION2, &m_pWicFactory) < 0)
        pvCheckHResult(wic::WICCreateImagingFactory_Proxy(wic::WINCODEC_SDK_VERSION1, &m_pWicFactory));
    return static_cast<bool>(m_pWicFactory);
}

PictureRef ImageView::pvLoadPicture(gdip::GpImage hImage, wic::BitmapSource pSource, float sngTargetWidth,
                                    float sngTargetHeight) {
    PictureRef result;
    gdi::HDC hMemDC;
    gdi::HBITMAP hDib;
    gdi::HGDIOBJ hPrevBitmap;
    gdip::GpGraphics hGraphics;
    gdi::HBITMAP hMask;
    gdi::HICON hIcon;
    bool iconTaken = false;
    wic::FormatConverter pConverter;
    wic::BitmapScaler pScaler;
    try {
        [&] {
            float W0 = 0, H0 = 0;
            if (hImage) {
                if (gdip::GdipGetImageDimension(hImage, &W0, &H0) != gdip::Ok) return;
            } else {
                std::uint32_t w = 0, h = 0;
                pvCheckHResult(wic::IWICBitmapSource_GetSize_Proxy(pSource, &w, &h));
                W0 = static_cast<float>(w);
                H0 = static_cast<float>(h);
            }
            hMemDC = gdi::CreateCompatibleDC({});
            if (!hMemDC) return;
            float tw = std::fabs(sngTargetWidth) < kTargetThreshold ? W0 : sngTargetWidth;
            float th = std::fabs(sngTargetHeight) < kTargetThreshold ? H0 : sngTargetHeight;
            std::int32_t W = roundToInt32(tw);
            std::int32_t H = roundToInt32(th);
            void* bits = nullptr;
            if (!pvCreateDib(hMemDC, W, H, hDib, bits)) return;

            if (hImage) {
                hPrevBitmap = gdi::SelectObject(hMemDC, hDib);
                if (gdip::GdipCreateFromHDC(hMemDC, &hGraphics) != gdip::Ok) return;
                // Default settings: the image is blended over the transparent
                // target, which then holds premultiplied pixels.
                if (gdip::GdipDrawImageRectRect(hGraphics, hImage, 0, 0, tw, th, 0, 0, W0, H0,
                                                gdip::Unit::Pixel, {}, nullptr, nullptr) != gdip::Ok)
                    return;
                gdi::SelectObject(hMemDC, hPrevBitmap);
                hPrevBitmap = {};
            } else {
                pvCheckHResult(
                    wic::IWICImagingFactory_CreateFormatConverter_Proxy(m_pWicFactory, &pConverter));
                if (!pConverter) return;
                pvCheckHResult(wic::IWICFormatConverter_Initialize_Proxy(
                    pConverter, pSource, wic::GUID_WICPixelFormat32bppPBGRA, wic::BitmapDitherType::None, {},
                    0.0, wic::BitmapPaletteType::Custom));
                wic::BitmapSource pPixels = pConverter;
                if (std::fabs(W0 - tw) > kTargetThreshold || std::fabs(H0 - th) > kTargetThreshold) {
                    pvCheckHResult(wic::IWICImagingFactory_CreateBitmapScaler_Proxy(m_pWicFactory, &pScaler));
                    if (!pScaler) return;
                    auto w = static_cast<std::uint32_t>(W);
                    auto h = static_cast<std::uint32_t>(H);
                    if (wic::IWICBitmapScaler_Initialize_Proxy(
                            pScaler, pConverter, w, h, wic::BitmapInterpolationMode::HighQualityCubic) < 0)
                        pvCheckHResult(wic::IWICBitmapScaler_Initialize_Proxy(
                            pScaler, pConverter, w, h, wic::BitmapInterpolationMode::Fant));
                    pPixels = pScaler;
                }
                // Straight into the target's memory, in one copy.
                std::int32_t stride = roundToInt32(tw * 4.0);
                std::int32_t bufferSize = roundToInt32(static_cast<double>(tw) * th * 4.0);
                pvCheckHResult(wic::IWICBitmapSource_CopyPixels_Proxy(
                    pPixels, nullptr, static_cast<std::uint32_t>(stride),
                    static_cast<std::uint32_t>(bufferSize), static_cast<std::uint8_t*>(bits)));
            }

            hMask = gdi::CreateBitmap(W, H, 1, 1, nullptr);
            gdi::IconInfo iconInfo{true, 0, 0, hMask, hDib};
            hIcon = gdi::CreateIconIndirect(&iconInfo);
            ole::PictureDescription description{16, ole::PictureKind::Icon, hIcon.value, {}};
            PictureRef picture;
            if (ole::OleCreatePictureIndirect(description, true, &picture) == 0) {
                iconTaken = true;
                result = std::move(picture);
            }
        }();
    } catch (...) {
        pvReportError();
    }
    dispose(hImage);
    dispose(hGraphics);
    if (hPrevBitmap) gdi::SelectObject(hMemDC, hPrevBitmap);
    if (hMemDC) gdi::DeleteDC(hMemDC);
    if (hDib) gdi::DeleteObject(hDib);
    if (hIcon && !iconTaken) gdi::DestroyIcon(hIcon);
    if (hMask) gdi::DeleteObject(hMask);
    if (pConverter) wic::Release(pConverter);
    if (pScaler) wic::Release(pScaler);
    return result;
}

} // namespace imgctl
