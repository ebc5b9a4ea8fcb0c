#pragma once
// The window: its caption, back colour and background picture, its default
// font, the controls on it and their timers, the damage to repaint, and the
// routing of mouse input to its controls.

#include "platform/gdi/types.h"
#include "platform/toolkit/backend.h"
#include "platform/toolkit/color.h"
#include "platform/toolkit/container.h"
#include "platform/toolkit/control_array.h"
#include "platform/toolkit/font.h"
#include "platform/toolkit/hosting.h"
#include "platform/toolkit/picture_surface.h"
#include "platform/toolkit/units.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace toolkit {

class App;
class HostedControl;
class Timer;

// How a hosted control is hosted; the defaults are the window's own.
struct HostOptions {
    bool standardExtender = true; // false: an extender of another kind
    bool ownWindow = false;       // true: the control gets a window handle of its own
    bool userMode = true;         // false: as in a designer
};

// What the last paint did, for tests and benchmarks.
struct PaintStats {
    long long pixels = 0; // pixels repainted
    int rects = 0;        // rectangles presented
};

class Form : public Container {
  public:
    explicit Form(App& app, std::string name = "Form1");
    ~Form() override;

    const std::string& Name() const { return m_name; }
    App& app() { return m_app; }

    const std::string& Caption() const { return m_caption; }
    void Caption(std::string value);
    OleColor BackColor() const { return m_backColor; }
    void BackColor(OleColor value);
    // The background picture, drawn from the top-left corner at its own size
    // over the back colour.
    const PictureRef& Picture() const { return m_picture.picture(); }
    void Picture(const PictureRef& value);
    // The default font of controls created on the form.
    const toolkit::Font& Font() const { return m_font; }
    void Font(const toolkit::Font& value) { m_font = value; }
    // The unit of every position and size on the form (pixels by default).
    std::int32_t ScaleMode() const { return m_scaleMode; }
    void ScaleMode(std::int32_t value);
    // The inner width and height in the form's scale mode.
    float ScaleWidth() const;
    float ScaleHeight() const;
    // The inner size in pixels.
    int innerWidth() const;
    int innerHeight() const;
    // The size in pixels that the window's layout needs; a screen too small
    // for it shows the whole window scaled down (the positions and sizes the
    // program sees stay its own). Handed to the backend, which may replace
    // the surface; everything is painted again.
    void setDesignSize(int width, int height);
    gdi::HWND hWnd() const { return m_hwnd; }

    // Raised once, when the form is first shown.
    std::function<void()> onActivate;
    // Raised when the user asks to close the window, before it closes; the
    // program ends afterwards unless the handler ended it already.
    std::function<void()> onCloseRequest;
    // Mouse events over the form's own surface, where no control takes the
    // mouse (the index is kNoIndex).
    MouseHandler onMouseDown;
    MouseHandler onMouseMove;
    MouseHandler onMouseUp;

    // Controls. `parent` is the container (the form, or a frame on it).
    // Making a control, here or by loading an array element, throws
    // std::bad_alloc when memory runs out (or a test refuses the creation,
    // fault "toolkit.CreateControl"), and leaves the form as it was.
    template <typename T> T& add(std::string name, Container* parent = nullptr) {
        return adoptControl(std::make_unique<T>(parentOr(parent), std::move(name), kNoIndex));
    }
    // An array whose element 0 is created now.
    template <typename T> ControlArray<T>& addArray(std::string name, Container* parent = nullptr) {
        T& zero = adoptControl(std::make_unique<T>(parentOr(parent), std::move(name), 0));
        return adoptArray<T>(zero, [this](const T& z, std::int16_t index) -> T& {
            return loadElement(z, std::make_unique<T>(z.container(), z.Name(), index));
        });
    }
    // A hosted control of a registered class, with saved properties or as a
    // new instance; nullptr when the class is not registered.
    HostedControl* addUserControl(std::string name, std::string_view className,
                                  const PropertyBag* saved = nullptr, Container* parent = nullptr,
                                  HostOptions options = {});
    ControlArray<HostedControl>* addUserControlArray(std::string name, std::string_view className,
                                                     const PropertyBag* saved = nullptr,
                                                     Container* parent = nullptr);
    Timer& addTimer(std::string name);

    // Damage and painting (surface pixels).
    void invalidate(const Rect& rect);
    void invalidateAll();
    const Region& damage() const { return m_damage; }
    // Paints the damaged region into `target` and forgets the damage.
    PaintStats paint(pixman_image_t* target);
    // Paints the whole surface into `target` and leaves the damage and the
    // paint statistics as they are: the frame that a run of partial repaints
    // must add up to.
    void paintWhole(pixman_image_t* target);
    const PaintStats& lastPaint() const { return m_lastPaint; }

    // Toolkit internals.
    void show();
    void handleInput(const InputEvent& event);
    void controlHidden(Control* control);
    // Forgets held buttons and the capture (a modal box took the mouse).
    void cancelMouse();
    void surfaceResized();
    Form& form() override { return *this; }
    int surfaceX() const override { return 0; }
    int surfaceY() const override { return 0; }
    bool containerShown() const override { return true; }

  private:
    Container& parentOr(Container* parent) { return parent ? *parent : *this; }
    template <typename T> T& adoptControl(std::unique_ptr<T> control) {
        T& ref = *control;
        keep(std::move(control));
        ref.invalidate();
        return ref;
    }
    // Takes a new control into the form's list and its container's layer.
    void keep(std::unique_ptr<Control> control);
    template <typename T> ControlArray<T>& adoptArray(T& zero, typename ControlArray<T>::Factory factory) {
        auto array = std::make_unique<ControlArray<T>>(zero, std::move(factory));
        ControlArray<T>& ref = *array;
        m_arrays.push_back(std::move(array));
        return ref;
    }
    template <typename T> T& loadElement(const T& zero, std::unique_ptr<T> element) {
        T& ref = *element;
        ref.m_visible = false;
        ref.m_arrayZero = &zero;
        static_cast<Control&>(ref).setGeometry(zero.leftTwips(), zero.topTwips(), zero.widthTwips(),
                                               zero.heightTwips());
        keep(std::move(element));
        ref.copyFrom(zero);
        return ref;
    }

    // Paints `clip` (surface pixels, inside `target`) into `target`.
    void paintRegion(pixman_image_t* target, const Region& clip);
    void routeMouse(const InputEvent& event);
    void raiseFormMouse(const MouseHandler& handler, const InputEvent& event);
    void updatePointer(Control* over);

    App& m_app;
    std::string m_name;
    std::string m_caption;
    OleColor m_backColor = syscolor::ButtonFace;
    PictureSurface m_picture;
    toolkit::Font m_font;
    std::int32_t m_scaleMode = vbPixels;
    gdi::HWND m_hwnd;
    bool m_activated = false;

    std::vector<std::unique_ptr<Control>> m_controls;
    std::vector<std::unique_ptr<ControlArrayBase>> m_arrays;
    std::vector<std::unique_ptr<Timer>> m_timers;

    Region m_damage;
    PaintStats m_lastPaint;

    // Mouse state.
    Control* m_capture = nullptr; // the control that received the press
    bool m_formCapture = false;   // the form's own surface received the press
    std::int16_t m_buttons = 0;   // buttons held
    bool m_inDoubleClick = false; // the press being held was the second of a double click
    struct LastPress {
        Control* target = nullptr;
        bool onForm = false;
        std::uint64_t time = 0;
        int x = 0;
        int y = 0;
        bool valid = false;
    } m_lastPress;
    std::int16_t m_pointer = vbDefault;
};

} // namespace toolkit
