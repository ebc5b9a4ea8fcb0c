#pragma once
// ImageView: a windowless control that draws one picture with per-pixel
// alpha, uniform opacity, rotation, zoom, stretch and a transparent key
// colour, sizes itself to its picture, raises mouse events, keeps its
// properties in the host's property bag, and loads and exports pictures.
//
// Errors: the public methods and the paint, mouse-up and property-bag
// handlers trap run-time errors of the control's own code (ControlError,
// std::bad_alloc), keep their description in LastError and return their
// failure value; the property procedures and the other notifications trap
// nothing. Failures the platform reports through a status or a null handle
// are no errors: the operation just returns its failure value.
//
// Events, raised through the site by name, arguments by pointer:
//   Click, DblClick, ContextMenu: none.
//   OwnerDraw: hGraphics (int32, a copy), ClientLeft, ClientTop, ClientWidth,
//     ClientHeight (int32, by reference), hPicture (int32, a copy).
//   MouseDown, MouseMove, MouseUp: Button, Shift (int16, the host's own
//     values by reference), X, Y (float, converted copies).

#include "image_control/byte_array.h"
#include "platform/gdi/types.h"
#include "platform/gdiplus/types.h"
#include "platform/toolkit/hosting.h"
#include "platform/wic/types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace imgctl {

using PictureRef = std::shared_ptr<ole::Picture>;

// The class name under which the toolkit creates the control.
constexpr const char* kImageViewClassName = "Grendax.ImageView";

// Registers the class with the toolkit; idempotent.
void registerImageView();

class ImageView final : public toolkit::UserControl {
  public:
    ImageView() = default;
    ~ImageView() override;
    ImageView(const ImageView&) = delete;
    ImageView& operator=(const ImageView&) = delete;

    // Properties.
    PictureRef Picture() const { return m_oPicture; }
    void Picture(PictureRef oValue);
    std::int32_t MaskColor() const { return m_clrMask; }
    void MaskColor(std::int32_t clrValue);
    bool AutoRedraw() const { return m_bAutoRedraw; }
    void AutoRedraw(bool bValue);
    float Opacity() const { return m_sngOpacity; }
    void Opacity(float sngValue);
    float Rotation() const { return m_sngRotation; }
    void Rotation(float sngValue);
    float Zoom() const { return m_sngZoom; }
    void Zoom(float sngValue);
    bool Stretch() const { return m_bStretch; }
    void Stretch(bool bValue);
    std::int32_t PixelARGB(std::int32_t lX, std::int32_t lY);
    void PixelARGB(std::int32_t lX, std::int32_t lY, std::int32_t clrValue);
    const std::string& LastError() const { return m_sLastError; }

    // Methods.
    void Refresh();
    void Repaint();
    PictureRef GdipLoadPicture(const std::string& sFileName, std::int32_t TargetWidth = 0,
                               std::int32_t TargetHeight = 0);
    PictureRef GdipLoadPictureArray(ByteArray& baBuffer, std::int32_t TargetWidth = 0,
                                    std::int32_t TargetHeight = 0);
    bool GdipSetClipboardDib(const PictureRef& oPic);
    bool GdipSetClipboardDibV5(const PictureRef& oPic);
    bool GdipUpdateLayeredWindow(gdi::HWND hWnd);
    PictureRef WicLoadPicture(const std::string& sFileName, std::int32_t TargetWidth = 0,
                              std::int32_t TargetHeight = 0, std::int32_t ImageFrame = 0);
    PictureRef WicLoadPictureArray(ByteArray& baBuffer, std::int32_t TargetWidth = 0,
                                   std::int32_t TargetHeight = 0, std::int32_t ImageFrame = 0);

    // Host notifications.
    void UserControl_Initialize(toolkit::ControlSite& site) override;
    void UserControl_Terminate() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(toolkit::PropertyBag& PropBag) override;
    void UserControl_WriteProperties(toolkit::PropertyBag& PropBag) override;
    void UserControl_AmbientChanged(const std::string& PropertyName) override;
    void UserControl_Paint(gdi::HDC hDC, const toolkit::ClipRect& clip) override;
    void UserControl_Resize() override;
    void UserControl_Hide() override;
    void UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void UserControl_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void UserControl_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void UserControl_DblClick() override;
    void UserControl_HitTest(float X, float Y, std::int16_t& HitResult) override;

  private:
    friend class ImageViewTestAccess;

    // Errors.
    void pvReportError();

    // Mouse input.
    void pvStoreMouseDown(std::int16_t& Button);
    void pvRaiseMouse(const char* name, std::int16_t& Button, std::int16_t& Shift, float X, float Y);

    // Composition and painting.
    void pvInvalidate();
    bool pvPaintControl(gdi::HDC hDC);
    bool pvPrepareBitmap(gdip::GpBitmap& hBitmap);
    bool pvPrepareAttribs(float sngOpacity, gdip::GpImageAttributes& hAttributes);
    std::int32_t pvClientWidth() const;
    std::int32_t pvClientHeight() const;
    void pvDeleteAutoRedrawDib();
    void pvDeselectCache(gdi::HDC hMemDC, gdi::HGDIOBJ& hPrevBitmap, gdi::HBITMAP hSelected);

    // Picture conversion.
    bool pvPreparePicture(const PictureRef& oPicture, std::int32_t clrMask, gdip::GpBitmap& hPictureBitmap,
                          gdip::GpImageAttributes& hPictureAttributes);
    static bool pvHasAlpha(const void* lPtr, std::int32_t lSize);
    bool pvCreateDib(gdi::HDC hDC, std::int32_t lWidth, std::int32_t lHeight, gdi::HBITMAP& hDib,
                     void*& lpBits);
    static std::int32_t pvTranslateColor(std::int32_t clrValue, float sngAlpha);
    std::int32_t pvHimetricToPixel(float sngHimetric) const;

    // Loading.
    PictureRef pvLoadPicture(gdip::GpImage hImage, wic::BitmapSource pSource, float sngTargetWidth,
                             float sngTargetHeight);
    static void pvCheckHResult(HRESULT hResult);
    bool pvEnsureWicFactory();
    PictureRef pvWicLoad(const std::function<void(wic::BitmapDecoder&)>& createDecoder,
                         std::int32_t TargetWidth, std::int32_t TargetHeight, std::int32_t ImageFrame);

    // Clipboard export: both formats share everything but the header.
    bool pvSetClipboard(const PictureRef& oPic, bool bVersion5);

    // Properties.
    void pvSizeExtender(gdip::GpBitmap hBitmap, toolkit::ControlExtender& oExtender);
    static std::int32_t pvScaleModeFromUnits(const std::string& sUnits);
    bool pvCanAutoSize() const;
    void pvChanged();

    toolkit::ControlSite* m_site = nullptr;

    PictureRef m_oPicture;
    std::int32_t m_clrMask = 0;
    bool m_bAutoRedraw = false;
    float m_sngOpacity = 0;
    float m_sngRotation = 0;
    float m_sngZoom = 0;
    bool m_bStretch = false;
    std::int32_t m_eScaleUnits = 1;
    bool m_bPrepared = false;
    gdip::GpImageAttributes m_hAttributes;
    gdip::GpBitmap m_hBitmap;
    gdip::GpBitmap m_hPictureBitmap;
    gdip::GpImageAttributes m_hPictureAttributes;
    gdi::HBITMAP m_hAutoRedrawDib;
    std::int16_t m_iDownButton = 0;
    wic::ImagingFactory m_pWicFactory;
    std::string m_sLastError;
};

} // namespace imgctl
