// Properties and persistence: the setters with their equality test, the
// pixel access of the composed bitmap, auto-size through a standard
// extender, the container's unit, and the property-bag load and save.

#include "image_control/checked_math.h"
#include "image_control/control_error.h"
#include "image_control/image_view.h"
#include "platform/gdiplus/gdiplus.h"
#include "platform/toolkit/units.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace imgctl {

namespace {

constexpr std::int32_t kDefaultMaskColor = 0xFF00FF;
constexpr std::int32_t kErrTypeMismatch = 13;

[[noreturn]] void raiseTypeMismatch() {
    throw ControlError(kErrTypeMismatch, "Type mismatch");
}

// Property-bag values as the members hold them; a bag may hold any numeric
// kind for a number, as hosts differ in how they store them.
double toNumber(const toolkit::PropertyValue& v) {
    if (auto f = std::get_if<float>(&v)) return *f;
    if (auto d = std::get_if<double>(&v)) return *d;
    if (auto i = std::get_if<std::int16_t>(&v)) return *i;
    if (auto l = std::get_if<std::int32_t>(&v)) return *l;
    if (auto b = std::get_if<bool>(&v)) return *b ? -1 : 0;
    raiseTypeMismatch();
}

bool toFlag(const toolkit::PropertyValue& v) {
    if (auto b = std::get_if<bool>(&v)) return *b;
    return toNumber(v) != 0;
}

// A number beyond the single-precision range overflows instead of becoming
// infinite.
float toSingle(const toolkit::PropertyValue& v) {
    double d = toNumber(v);
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) raiseOverflow();
    return static_cast<float>(d);
}

std::int32_t toLong(const toolkit::PropertyValue& v) {
    return roundToInt32(toNumber(v));
}

PictureRef toPicture(const toolkit::PropertyValue& v) {
    if (auto p = std::get_if<PictureRef>(&v)) return *p;
    if (std::holds_alternative<std::monostate>(v)) return {};
    raiseTypeMismatch();
}

// Compared exactly; a value that is not a number counts as unchanged.
bool sameNumber(float a, float b) {
    return a == b || std::isnan(b);
}

} // namespace

void ImageView::pvChanged() {
    pvInvalidate();
    m_site->PropertyChanged();
}

bool ImageView::pvCanAutoSize() const {
    return m_site->Extender().IsStandard() && !m_bStretch;
}

void ImageView::Picture(PictureRef oValue) {
    if (oValue == m_oPicture) return;
    m_oPicture = std::move(oValue);
    pvPreparePicture(m_oPicture, m_clrMask, m_hPictureBitmap, m_hPictureAttributes);
    if (pvCanAutoSize()) pvSizeExtender(m_hPictureBitmap, m_site->Extender());
    pvChanged();
}

void ImageView::MaskColor(std::int32_t clrValue) {
    if (clrValue == m_clrMask) return;
    m_clrMask = clrValue;
    pvPreparePicture(m_oPicture, m_clrMask, m_hPictureBitmap, m_hPictureAttributes);
    pvChanged();
}

void ImageView::AutoRedraw(bool bValue) {
    if (bValue == m_bAutoRedraw) return;
    m_bAutoRedraw = bValue;
    pvChanged();
}

// The equality test looks at the value before clamping, so setting 2 while
// Opacity is 1 still invalidates.
void ImageView::Opacity(float sngValue) {
    if (sameNumber(m_sngOpacity, sngValue)) return;
    m_sngOpacity = sngValue > 1 ? 1.0f : sngValue < 0 ? 0.0f : sngValue;
    pvChanged();
}

void ImageView::Rotation(float sngValue) {
    if (sameNumber(m_sngRotation, sngValue)) return;
    m_sngRotation = sngValue;
    pvChanged();
}

void ImageView::Zoom(float sngValue) {
    if (sameNumber(m_sngZoom, sngValue)) return;
    m_sngZoom = sngValue;
    if (pvCanAutoSize()) pvSizeExtender(m_hPictureBitmap, m_site->Extender());
    pvChanged();
}

// Switching Stretch on leaves the size alone; switching it off sizes the
// control to its picture again.
void ImageView::Stretch(bool bValue) {
    if (bValue == m_bStretch) return;
    m_bStretch = bValue;
    if (pvCanAutoSize()) pvSizeExtender(m_hPictureBitmap, m_site->Extender());
    pvChanged();
}

// Reads the composed pixel before Opacity, as straight ARGB. Composing here
// leaves m_bPrepared alone, so the next paint composes again.
std::int32_t ImageView::PixelARGB(std::int32_t lX, std::int32_t lY) {
    if (!m_hBitmap) pvPrepareBitmap(m_hBitmap);
    gdip::ARGB colour = 0;
    gdip::GdipBitmapGetPixel(m_hBitmap, lX, lY, &colour);
    return static_cast<std::int32_t>(colour);
}

// The pixel shows wherever the composed bitmap is next drawn without a new
// composition; nothing is invalidated.
void ImageView::PixelARGB(std::int32_t lX, std::int32_t lY, std::int32_t clrValue) {
    if (!m_hBitmap) pvPrepareBitmap(m_hBitmap);
    gdip::GdipBitmapSetPixel(m_hBitmap, lX, lY, static_cast<gdip::ARGB>(clrValue));
}

void ImageView::pvSizeExtender(gdip::GpBitmap hBitmap, toolkit::ControlExtender& oExtender) {
    if (!hBitmap) return;
    float w = 0, h = 0;
    if (gdip::GdipGetImageDimension(hBitmap, &w, &h) != gdip::Ok) return;
    float zoom = std::fabs(m_sngZoom);
    oExtender.Width(m_site->ScaleX(zoom * w, toolkit::vbPixels, m_eScaleUnits));
    oExtender.Height(m_site->ScaleY(zoom * h, toolkit::vbPixels, m_eScaleUnits));
}

std::int32_t ImageView::pvScaleModeFromUnits(const std::string& sUnits) {
    static constexpr std::array<std::pair<const char*, std::int32_t>, 7> kUnits{{
        {"Twip", 1},
        {"Point", 2},
        {"Pixel", 3},
        {"Character", 4},
        {"Centimeter", 7},
        {"Millimeter", 6},
        {"Inch", 5},
    }};
    for (const auto& [name, mode] : kUnits)
        if (sUnits == name) return mode;
    return 1;
}

void ImageView::UserControl_InitProperties() {
    try {
        m_eScaleUnits = pvScaleModeFromUnits(m_site->AmbientScaleUnits());
        m_site->BackStyle(m_site->hWnd() ? toolkit::kBackStyleOpaque : toolkit::kBackStyleTransparent);
        AutoRedraw(false);
        Opacity(1);
        Rotation(0);
        Zoom(1);
        MaskColor(kDefaultMaskColor);
        Stretch(false);
    } catch (...) {
        pvReportError();
    }
}

// The stored values go straight into the members: no setter runs, so
// Opacity is not clamped and no notice is sent.
void ImageView::UserControl_ReadProperties(toolkit::PropertyBag& PropBag) {
    try {
        m_eScaleUnits = pvScaleModeFromUnits(m_site->AmbientScaleUnits());
        m_site->BackStyle(m_site->hWnd() ? toolkit::kBackStyleOpaque : toolkit::kBackStyleTransparent);
        m_bAutoRedraw = toFlag(PropBag.ReadProperty("AutoRedraw", false));
        m_sngOpacity = toSingle(PropBag.ReadProperty("Opacity", 1.0f));
        m_sngRotation = toSingle(PropBag.ReadProperty("Rotation", 0.0f));
        m_sngZoom = toSingle(PropBag.ReadProperty("Zoom", 1.0f));
        m_clrMask = toLong(PropBag.ReadProperty("MaskColor", kDefaultMaskColor));
        m_bStretch = toFlag(PropBag.ReadProperty("Stretch", false));
        m_oPicture = toPicture(PropBag.ReadProperty("Picture", PictureRef{}));
        pvPreparePicture(m_oPicture, m_clrMask, m_hPictureBitmap, m_hPictureAttributes);
        if (pvCanAutoSize()) pvSizeExtender(m_hPictureBitmap, m_site->Extender());
        pvInvalidate();
    } catch (...) {
        pvReportError();
    }
}

void ImageView::UserControl_WriteProperties(toolkit::PropertyBag& PropBag) {
    try {
        PropBag.WriteProperty("AutoRedraw", m_bAutoRedraw, false);
        PropBag.WriteProperty("Opacity", m_sngOpacity, 1.0f);
        PropBag.WriteProperty("Rotation", m_sngRotation, 0.0f);
        PropBag.WriteProperty("Zoom", m_sngZoom, 1.0f);
        PropBag.WriteProperty("MaskColor", m_clrMask, kDefaultMaskColor);
        PropBag.WriteProperty("Stretch", m_bStretch, false);
        PropBag.WriteProperty("Picture", m_oPicture, PictureRef{});
    } catch (...) {
        pvReportError();
    }
}

// The new unit counts from the next auto-size and mouse event; nothing is
// resized or repainted now.
void ImageView::UserControl_AmbientChanged(const std::string& PropertyName) {
    if (PropertyName == "ScaleUnits") m_eScaleUnits = pvScaleModeFromUnits(m_site->AmbientScaleUnits());
}

} // namespace imgctl
