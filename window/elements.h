#pragma once
// The window's elements as data: one row per element of Form1 (name, kind,
// place, size, look, colours, font, text, template or not), and the set of
// controls created from those rows. The code that acts on the elements lives
// beside Form1; this file only says what the window is made of.

#include "platform/toolkit/color.h"
#include "platform/toolkit/control_array.h"
#include "platform/toolkit/font.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/timer.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace window {

enum class Kind { ImageView, Image, Label, Shape, Line, Button, Frame, Timer };

// One element of the window at design time. Sizes and places are pixels.
struct ElementSpec {
    std::string_view name;
    Kind kind;
    bool isTemplate = false; // element 0 of an array the start-up extends
    // TODO(window): place, size, look, colours, font, text, parent, visibility.
};

// Every element of the window, in creation order.
std::span<const ElementSpec> elementTable();

// The controls created from the element table on a form.
class Elements {
  public:
    explicit Elements(toolkit::Form& form);

    template <typename T> T& control(std::string_view name);
    template <typename T> toolkit::ControlArray<T>& array(std::string_view name);
    toolkit::Timer& timer(std::string_view name);
};

} // namespace window
