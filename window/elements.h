#pragma once
// The window's elements as data: one row per element of Form1 (name, kind,
// place, size, look, colours, font, text, template or not, parent frame),
// and the set of controls created from those rows. The code that acts on the
// elements lives beside Form1; this file only says what the window is made of.

#include "platform/toolkit/color.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/control_array.h"
#include "platform/toolkit/font.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/shape.h"
#include "platform/toolkit/timer.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace window {

enum class Kind { ImageView, Image, Label, Shape, Line, Button, Frame, Timer, PictureClip };

// Label alignments.
constexpr std::int16_t kAlignLeft = 0;
constexpr std::int16_t kAlignCentre = 2;

// A font of an element; an empty name stands for the window's default font.
struct FontSpec {
    std::string_view name;
    float size = 0;
    bool bold = false;
};

// One element of the window at design time. Places and sizes are pixels.
struct ElementSpec {
    std::string_view name;
    Kind kind;
    // The element's index in its array, or kNoIndex for a single element.
    std::int16_t index = toolkit::kNoIndex;
    bool isTemplate = false; // element 0 of an array the start-up extends
    // The frame that holds the element; empty for the window itself.
    std::string_view parent;

    // Left, top, width, height; a line's end points instead go from
    // (x1, y1) to (x2, y2). Timers and picture strips have no place.
    float left = 0, top = 0, width = 0, height = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool visible = true;

    // Look. Colours left unset keep the control's own default.
    std::string_view caption;
    std::optional<toolkit::OleColor> foreColor;
    std::optional<toolkit::OleColor> backColor; // label back, button face, frame back
    bool transparent = false;                   // a label without its back
    std::int16_t alignment = kAlignLeft;
    std::int16_t borderStyle = 0; // labels and pictures: 1 single border
    FontSpec font;
    bool stretch = false;
    std::int16_t mousePointer = toolkit::vbDefault;

    // Shapes and lines.
    std::optional<toolkit::OleColor> borderColor;
    std::int16_t borderWidth = 1;
    std::optional<toolkit::OleColor> fillColor;
    std::int16_t fillStyle = toolkit::vbFSTransparent;

    // Artwork of the window loaded when the window is made (artwork.h);
    // empty when the element has none or loads its picture at start-up.
    std::string_view picture;

    // Timers.
    std::uint32_t interval = 0;
    bool enabled = false;
};

// Every element of the window, in creation order: the design stacking order,
// back to front within each layer (pictures, labels, shapes and lines below
// buttons and frames).
std::span<const ElementSpec> elementTable();

// The row of an element, or nullptr.
const ElementSpec* findElement(std::string_view name, std::int16_t index = toolkit::kNoIndex);

// The window's look: caption, back colour and default font.
inline constexpr std::string_view kCaption = "GRENDAX";
inline constexpr toolkit::OleColor kWindowBackColor = 0x404040;
// The inner area the window is laid out for; on a smaller screen the toolkit
// shows the whole of it scaled down.
inline constexpr int kDesignWidth = 1912;
inline constexpr int kDesignHeight = 1049;
toolkit::Font defaultFont();

// A font spec as a toolkit font (the default font for an empty name).
toolkit::Font toFont(const FontSpec& spec);

// The controls created from the element table on a form. The form owns them;
// this set finds them by name. Picture strips are not controls: the window
// keeps them itself.
class Elements {
  public:
    // Creates every element of the table on `form`, after giving the form its
    // default font (controls take it when they are created).
    explicit Elements(toolkit::Form& form);
    Elements(const Elements&) = delete;
    Elements& operator=(const Elements&) = delete;

    // The single element `name` of kind T; throws std::out_of_range when
    // there is none (a fault of the program, not of the player).
    template <typename T> T& control(std::string_view name) const {
        auto it = m_controls.find(name);
        T* found = it == m_controls.end() ? nullptr : dynamic_cast<T*>(it->second);
        if (!found) throw std::out_of_range("no element " + std::string(name));
        return *found;
    }
    // The array `name` of controls of kind T.
    template <typename T> toolkit::ControlArray<T>& array(std::string_view name) const {
        auto it = m_arrays.find(name);
        auto* found = it == m_arrays.end() ? nullptr : dynamic_cast<toolkit::ControlArray<T>*>(it->second);
        if (!found) throw std::out_of_range("no array " + std::string(name));
        return *found;
    }
    toolkit::Timer& timer(std::string_view name) const;

    // The control of a table row, or nullptr (timers and picture strips).
    toolkit::Control* find(std::string_view name, std::int16_t index = toolkit::kNoIndex) const;

  private:
    void create(toolkit::Form& form, const ElementSpec& spec);
    toolkit::Container* parentOf(toolkit::Form& form, const ElementSpec& spec) const;

    std::map<std::string, toolkit::Control*, std::less<>> m_controls;
    std::map<std::string, toolkit::ControlArrayBase*, std::less<>> m_arrays;
    std::map<std::string, toolkit::Timer*, std::less<>> m_timers;
    std::map<std::pair<std::string, std::int16_t>, toolkit::Control*> m_rows;
};

} // namespace window
