#pragma once
// A windowless control of a registered class hosted on a form: the toolkit's
// side of hosting. It is the control's site and its standard extender, routes
// the form's paints and mouse input to the control's notifications, and
// hands the events the control raises to the container's handlers.

#include "platform/toolkit/control.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/hosting.h"

#include <map>
#include <memory>
#include <string>

namespace toolkit {

// A handler of an event raised by a hosted control: the element index and
// the event's arguments.
using HostedEventHandler = std::function<void(std::int16_t Index, EventArgs args)>;

class HostedControl : public Control, private ControlSite, private ControlExtender {
  public:
    HostedControl(Container& container, std::string name, std::int16_t index, std::string className,
                  std::unique_ptr<UserControl> control, HostOptions options);
    ~HostedControl() override;

    const std::string& className() const { return m_className; }
    UserControl& object() { return *m_control; }
    template <typename T> T* as() { return dynamic_cast<T*>(m_control.get()); }

    // Handlers of the control's events, by event name ("Click", "MouseMove");
    // the elements of an array run those of element 0.
    void on(std::string eventName, HostedEventHandler handler);

    // Sends the new-instance defaults, or the property-bag load with `saved`.
    void start(const PropertyBag* saved);
    // The control's properties as its property-bag save writes them.
    PropertyBag saveProperties();
    // Tells the control that an ambient property changed.
    void ambientChanged(const std::string& name);

    // What the container sees.
    ControlExtender& extender() { return *this; }
    ControlSite& site() { return *this; }
    // How often the control asked to be repainted and sent the
    // property-changed notice (for tests).
    int repaintRequests() const { return m_repaintRequests; }
    int propertyChangedNotices() const { return m_propertyChanged; }

    // Control.
    bool hitTest(int x, int y) override;
    void paint(PaintContext& context, const Rect& rect) override;
    void copyFrom(const Control& source) override;
    void mouseDown(std::int16_t button, std::int16_t shift, int x, int y) override;
    void mouseMove(std::int16_t button, std::int16_t shift, int x, int y) override;
    void mouseUp(std::int16_t button, std::int16_t shift, int x, int y, bool clicked) override;
    void dblClick(std::int16_t shift, int x, int y) override;

    // The standard extender; positions in the container's scale mode.
    bool IsStandard() const override { return m_options.standardExtender; }
    float Left() const override { return Control::Left(); }
    void Left(float value) override { Control::Left(value); }
    float Top() const override { return Control::Top(); }
    void Top(float value) override { Control::Top(value); }
    float Width() const override { return Control::Width(); }
    void Width(float value) override { Control::Width(value); }
    float Height() const override { return Control::Height(); }
    void Height(float value) override { Control::Height(value); }
    bool Visible() const override { return Control::Visible(); }
    void Visible(bool value) override { Control::Visible(value); }

  protected:
    void visibilityChanged(bool visible) override;
    void setGeometry(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) override;

  private:
    // ControlSite.
    void RaiseEvent(std::string_view name, EventArgs args) override;
    std::string AmbientScaleUnits() const override;
    bool AmbientUserMode() const override { return m_options.userMode; }
    gdi::HWND hWnd() const override { return m_ownWindow; }
    gdi::HWND ContainerHwnd() const override;
    std::int32_t BackStyle() const override { return m_backStyle; }
    void BackStyle(std::int32_t value) override;
    ControlExtender& Extender() override { return *this; }
    std::int32_t ScaleMode() const override { return vbPixels; }
    float ScaleWidth() const override;
    float ScaleHeight() const override;
    float ScaleX(float value, std::int32_t fromScale, std::int32_t toScale) const override;
    float ScaleY(float value, std::int32_t fromScale, std::int32_t toScale) const override;
    void Refresh() override;
    void DrawBox(float x1, float y1, float x2, float y2, std::uint32_t color) override;
    void PropertyChanged(std::string_view name) override;
    float TwipsPerPixelX() const override { return kTwipsPerPixel; }
    float TwipsPerPixelY() const override { return kTwipsPerPixel; }

    std::string m_className;
    std::unique_ptr<UserControl> m_control;
    HostOptions m_options;
    gdi::HWND m_ownWindow;
    std::int32_t m_backStyle = kBackStyleOpaque;
    std::map<std::string, HostedEventHandler, std::less<>> m_handlers;
    int m_repaintRequests = 0;
    int m_propertyChanged = 0;
    bool m_started = false;
    // The surface and clip of the paint in progress, for DrawBox.
    pixman_image_t* m_paintTarget = nullptr;
    Rect m_paintRect;
};

} // namespace toolkit
