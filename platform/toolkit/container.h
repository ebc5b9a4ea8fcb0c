#pragma once
// What holds controls: the form, and frames on it. A container keeps its
// lightweight and its windowed controls each in stacking order, back to front.

#include "platform/toolkit/control.h"

#include <vector>

namespace toolkit {

class Container {
  public:
    virtual ~Container() = default;

    virtual Form& form() = 0;
    // The container's top-left corner on the form's surface.
    virtual int surfaceX() const = 0;
    virtual int surfaceY() const = 0;
    // Whether the container itself is shown.
    virtual bool containerShown() const = 0;

    const std::vector<Control*>& lightweightControls() const { return m_lightweight; }
    const std::vector<Control*>& windowedControls() const { return m_windowed; }

    // The topmost shown, enabled control under the surface point that takes
    // the mouse, searching into frames; nullptr when the container itself
    // gets it.
    Control* controlAt(int x, int y);

    // Paints the children that meet `clip` (surface pixels) in stacking order.
    void paintChildren(PaintContext& context, const Region& clip);

  protected:
    friend class Control;
    friend class Form;

    void adopt(Control* control);
    // Moves the control to the front or the back of its layer. Returns where
    // that changes what shows, when the control is shown: where it overlaps
    // the shown controls it passed (surface pixels).
    Region restack(Control* control, bool toFront);

  private:
    std::vector<Control*>& layerOf(const Control* control);

    std::vector<Control*> m_lightweight;
    std::vector<Control*> m_windowed;
};

} // namespace toolkit
