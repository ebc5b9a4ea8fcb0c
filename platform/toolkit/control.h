#pragma once
// The common part of every control on a form: name and index, position and
// size (kept in twips), visibility, enabled state, tag, stacking and the
// mouse events.

#include "platform/toolkit/geometry.h"

#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace toolkit {

class Container;
class Form;
class Region;

// Index of a control that is not an element of an array.
constexpr std::int16_t kNoIndex = -1;

// Mouse pointers a control can show.
constexpr std::int16_t vbDefault = 0;
constexpr std::int16_t vbArrow = 1;
constexpr std::int16_t vbCrosshair = 2;

// Mouse button bits and shift-key bits of mouse events.
constexpr std::int16_t vbLeftButton = 1;
constexpr std::int16_t vbRightButton = 2;
constexpr std::int16_t vbMiddleButton = 4;

// Event handlers get the element index of the control that raised them
// (kNoIndex outside an array); positions are in the container's scale mode,
// measured from the control's top-left corner.
using ClickHandler = std::function<void(std::int16_t Index)>;
using MouseHandler =
    std::function<void(std::int16_t Index, std::int16_t Button, std::int16_t Shift, float X, float Y)>;

// Lightweight controls are drawn on their container's surface in one stacking
// order; windowed controls lie above all of them.
enum class Layer { Lightweight, Windowed };

// What drawing a control needs: the surface and the part of it being painted
// (already set as the surface's clip).
struct PaintContext {
    pixman_image_t* target = nullptr;
    const Region* clip = nullptr;
};

class Control {
  public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& Name() const { return m_name; }
    std::int16_t Index() const { return m_index; }

    // Position and size in the container's scale mode.
    float Left() const;
    void Left(float value);
    float Top() const;
    void Top(float value);
    float Width() const;
    void Width(float value);
    float Height() const;
    void Height(float value);
    void Move(float left, float top, float width, float height);

    bool Visible() const { return m_visible; }
    void Visible(bool value);
    bool Enabled() const { return m_enabled; }
    void Enabled(bool value);
    const std::string& Tag() const { return m_tag; }
    void Tag(std::string value) { m_tag = std::move(value); }
    std::int16_t MousePointer() const { return m_mousePointer; }
    void MousePointer(std::int16_t value) { m_mousePointer = value; }

    // 0 brings the control to the front of its layer, 1 sends it to the back.
    // Only where it overlaps the shown controls it passes is repainted.
    void ZOrder(int position = 0);

    // The events of an array's elements run the handlers of element 0.
    ClickHandler onClick;
    ClickHandler onDblClick;
    MouseHandler onMouseDown;
    MouseHandler onMouseMove;
    MouseHandler onMouseUp;

    // Toolkit internals from here on.
    virtual Layer layer() const { return Layer::Lightweight; }
    // Whether the control can receive the mouse at all (shapes and lines
    // cannot); see also hitTest.
    virtual bool takesMouse() const { return true; }
    // Whether the point (in the control's pixels) takes the mouse.
    virtual bool hitTest(int x, int y);
    // Draws the control at `rect` (surface pixels).
    virtual void paint(PaintContext& context, const Rect& rect) = 0;
    // Copies what a new array element takes from element 0 besides its
    // position and size: its look and picture.
    virtual void copyFrom(const Control& source);

    // Mouse input routed by the form; coordinates in the control's pixels.
    virtual void mouseDown(std::int16_t button, std::int16_t shift, int x, int y);
    virtual void mouseMove(std::int16_t button, std::int16_t shift, int x, int y);
    virtual void mouseUp(std::int16_t button, std::int16_t shift, int x, int y, bool clicked);
    virtual void dblClick(std::int16_t shift, int x, int y);
    // Whether the second press of a double click becomes a double-click event
    // (buttons take it as another press).
    virtual bool takesDoubleClicks() const { return true; }

    Container& container() const { return *m_container; }
    Form& form() const;
    // Position and size in twips, relative to the container.
    std::int32_t leftTwips() const { return m_left; }
    std::int32_t topTwips() const { return m_top; }
    std::int32_t widthTwips() const { return m_width; }
    std::int32_t heightTwips() const { return m_height; }
    // The rectangle relative to the container, and on the form's surface.
    Rect localRect() const;
    Rect surfaceRect() const;
    // Whether the control and every container above it are shown.
    bool shown() const;

  protected:
    Control(Container& container, std::string name, std::int16_t index);

    // Marks the control's rectangle as needing a repaint.
    void invalidate();
    // Stores a changed property value and repaints; an equal value does nothing.
    template <typename T, typename V> void update(T& member, V&& value) {
        if (member == value) return;
        member = std::forward<V>(value);
        invalidate();
    }
    // Sets the geometry in twips, repainting the old and the new rectangle.
    virtual void setGeometry(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    // Called after Visible changed.
    virtual void visibilityChanged(bool) {}
    // The control whose handlers run this control's events: element 0 for
    // the other elements of an array, so that handlers set on element 0 at
    // any time serve the whole array.
    const Control& eventSource() const { return m_arrayZero ? *m_arrayZero : *this; }
    float toContainer(std::int32_t twips, bool horizontal) const;
    std::int32_t fromContainer(float value, bool horizontal) const;
    void raiseMouse(const MouseHandler& handler, std::int16_t button, std::int16_t shift, int x, int y);

  private:
    friend class Container;
    friend class Form;

    // Removes from `part` (surface pixels) what of this control cannot show:
    // what lies outside its frames or under windowed controls above it, but
    // for the `passed` ones right above it, which it has just been sent
    // back under.
    void keepShownPart(Region& part, std::size_t passed = 0) const;

    Container* m_container;
    const Control* m_arrayZero = nullptr;
    std::string m_name;
    std::int16_t m_index;
    std::int32_t m_left = 0;
    std::int32_t m_top = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    bool m_visible = true;
    bool m_enabled = true;
    std::int16_t m_mousePointer = vbDefault;
    std::string m_tag;
};

} // namespace toolkit
