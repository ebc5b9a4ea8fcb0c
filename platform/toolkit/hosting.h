#pragma once
// Hosting of windowless controls on the window toolkit.
//
// A hosted control implements UserControl: the notifications its host sends
// (creation, properties, painting, mouse input). The host gives it a
// ControlSite: the services of its container (events, ambient properties,
// the extender, unit conversion, repaint requests, the property bag). The
// control is registered by class name and created by the host, which owns it
// for its whole life and calls UserControl_Terminate before destroying it.
//
// Everything runs on the window's one thread. A raised event runs the
// container's handler before RaiseEvent returns; arguments passed by pointer
// carry the handler's changes back to the control.

#include "platform/gdi/types.h"
#include "platform/ole/picture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace toolkit {

using PictureRef = std::shared_ptr<ole::Picture>;

// A value kept in a property bag.
using PropertyValue =
    std::variant<std::monostate, bool, std::int16_t, std::int32_t, float, double, std::string, PictureRef>;

// An in-memory property bag: the saved properties of one control instance.
class PropertyBag {
  public:
    // The stored value of `key`, or `defaultValue` when the bag holds none.
    PropertyValue ReadProperty(std::string_view key, const PropertyValue& defaultValue) const;
    // Stores `value` under `key`; a value equal to `defaultValue` is left out
    // (and removes what was stored), as a saved form keeps only what differs.
    void WriteProperty(std::string_view key, const PropertyValue& value, const PropertyValue& defaultValue);

    bool contains(std::string_view key) const { return m_values.find(key) != m_values.end(); }
    std::size_t size() const { return m_values.size(); }
    bool empty() const { return m_values.empty(); }

  private:
    std::map<std::string, PropertyValue, std::less<>> m_values;
};

// An argument of a raised event: a pointer to the raiser's variable. A
// handler that writes through it changes the raiser's value; for arguments
// passed by value the raiser points at a copy.
using EventArg = std::variant<std::int16_t*, std::int32_t*, float*, double*, bool*, std::string*>;
using EventArgs = std::span<const EventArg>;

// Answers of the hit test.
constexpr std::int16_t vbHitResultOutside = 0;
constexpr std::int16_t vbHitResultTransparent = 1;
constexpr std::int16_t vbHitResultClose = 2;
constexpr std::int16_t vbHitResultHit = 3;

// Back styles.
constexpr std::int32_t kBackStyleTransparent = 0;
constexpr std::int32_t kBackStyleOpaque = 1;

// A rectangle in the control's own pixels; right and bottom exclusive.
struct ClipRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The object through which the container positions a control. Positions and
// sizes are in the container's scale mode.
class ControlExtender {
  public:
    virtual ~ControlExtender() = default;

    // True for the toolkit's own kind of extender (the kind the window gives
    // its controls); a test host may give another kind.
    virtual bool IsStandard() const = 0;

    virtual float Left() const = 0;
    virtual void Left(float value) = 0;
    virtual float Top() const = 0;
    virtual void Top(float value) = 0;
    // Setting a new width or height resizes the control at once: its
    // UserControl_Resize runs before the setter returns.
    virtual float Width() const = 0;
    virtual void Width(float value) = 0;
    virtual float Height() const = 0;
    virtual void Height(float value) = 0;
    virtual bool Visible() const = 0;
    virtual void Visible(bool value) = 0;
};

// The container's services, as a hosted control reaches them. The site lives
// from before UserControl_Initialize until after UserControl_Terminate.
class ControlSite {
  public:
    virtual ~ControlSite() = default;

    // Raises the event `name` to the container; its handler (if any) runs
    // before this returns.
    virtual void RaiseEvent(std::string_view name, EventArgs args) = 0;

    // Ambient properties: the container's unit name ("Twip", "Pixel", ...) and
    // whether the control runs in a program (true) rather than a designer.
    virtual std::string AmbientScaleUnits() const = 0;
    virtual bool AmbientUserMode() const = 0;

    // The control's own window: none for a windowless control.
    virtual gdi::HWND hWnd() const = 0;
    // The window of the container the control is drawn on.
    virtual gdi::HWND ContainerHwnd() const = 0;

    // 0 transparent, 1 opaque.
    virtual std::int32_t BackStyle() const = 0;
    virtual void BackStyle(std::int32_t value) = 0;

    virtual ControlExtender& Extender() = 0;

    // The control's own scale mode: its inner size and the positions of its
    // mouse notifications are in this unit (pixels).
    virtual std::int32_t ScaleMode() const = 0;
    // The control's inner width and height in its own scale mode.
    virtual float ScaleWidth() const = 0;
    virtual float ScaleHeight() const = 0;
    // Converts a length between scale modes 1 to 7 (twip, point, pixel,
    // character, inch, millimetre, centimetre); another mode leaves the value
    // unconverted.
    virtual float ScaleX(float value, std::int32_t fromScale, std::int32_t toScale) const = 0;
    virtual float ScaleY(float value, std::int32_t fromScale, std::int32_t toScale) const = 0;

    // Asks the host to repaint the control: UserControl_Paint follows at the
    // next paint of the window.
    virtual void Refresh() = 0;

    // Draws the outline of the box from (x1, y1) to (x2, y2), both corners
    // included, in the control's pixels and a 0x00BBGGRR colour, on the
    // control's surface. Only effective during UserControl_Paint.
    virtual void DrawBox(float x1, float y1, float x2, float y2, std::uint32_t color) = 0;

    // Tells the container that a property changed (the name may be empty).
    virtual void PropertyChanged(std::string_view name = {}) = 0;

    // The screen's twips per pixel (15 at 96 dpi).
    virtual float TwipsPerPixelX() const = 0;
    virtual float TwipsPerPixelY() const = 0;
};

// A windowless control hosted on a form. The host calls, in this order:
// UserControl_Initialize; then exactly one of UserControl_InitProperties (a
// new instance) and UserControl_ReadProperties (an instance with saved
// properties); then any of the others; UserControl_Terminate last.
class UserControl {
  public:
    virtual ~UserControl() = default;

    virtual void UserControl_Initialize(ControlSite& site) = 0;
    virtual void UserControl_Terminate() = 0;

    virtual void UserControl_InitProperties() = 0;
    virtual void UserControl_ReadProperties(PropertyBag& PropBag) = 0;
    virtual void UserControl_WriteProperties(PropertyBag& PropBag) = 0;
    virtual void UserControl_AmbientChanged(const std::string& PropertyName) = 0;

    // Paints the control into `hDC`, whose point (0, 0) is the control's
    // top-left corner and which is clipped to `clip` (the part of the control
    // that needs painting, in the control's pixels). The context is valid
    // only during the call.
    virtual void UserControl_Paint(gdi::HDC hDC, const ClipRect& clip) = 0;
    virtual void UserControl_Resize() = 0;
    virtual void UserControl_Hide() = 0;

    // Mouse notifications: button bits 1 left, 2 right, 4 middle; shift bits 1
    // shift, 2 control, 4 alt; X and Y in the control's pixels from its
    // top-left corner (a captured release may lie outside the control).
    virtual void UserControl_MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;
    virtual void UserControl_MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;
    virtual void UserControl_MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) = 0;
    // Sent instead of the mouse-down of the second left press of a double
    // click; the release that follows is a mouse-up as usual.
    virtual void UserControl_DblClick() = 0;
    // Whether a point of the control's rectangle takes the mouse: set
    // HitResult to vbHitResultHit (3) to take it. HitResult comes in as
    // vbHitResultOutside.
    virtual void UserControl_HitTest(float X, float Y, std::int16_t& HitResult) = 0;
};

// Registration of control classes by name ("Grendax.ImageView").
using UserControlFactory = std::function<std::unique_ptr<UserControl>()>;
// Registers (or replaces) the class; false for an empty name or no factory.
bool RegisterControlClass(std::string_view className, UserControlFactory factory);
bool IsControlClassRegistered(std::string_view className);
// A new instance of a registered class, or nullptr.
std::unique_ptr<UserControl> CreateControlInstance(std::string_view className);

} // namespace toolkit
