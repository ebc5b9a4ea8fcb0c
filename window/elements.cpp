/*
 * Builds every control of the window from one constant table of ElementSpec rows, created in table
 * order by the Elements constructor. The table's own notes rely on that order: earlier rows lie
 * behind later ones, a frame comes before the rows placed in it, and index 0 of an array comes
 * before its other indices. create dispatches on each row's kind to a maker and an apply function,
 * then files the result in maps. m_rows holds every control under its (name, index) pair,
 * m_controls holds the controls that are not array members, and m_timers holds the timers.
 * PictureClip rows make no control at all; findElement and elementTable let other code read the
 * rows themselves.
 */
#include "window/elements.h"

#include "image_control/image_view.h"
#include "platform/toolkit/command_button.h"
#include "platform/toolkit/frame.h"
#include "platform/toolkit/hosted_control.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/line.h"
#include "platform/toolkit/shape.h"
#include "window/artwork.h"

#include <array>

namespace window {
namespace {

// Packs the channels with red in the low byte and blue in the high byte: rgb(255, 232, 39) gives
// 0x27E8FF.
constexpr toolkit::OleColor rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

constexpr toolkit::OleColor kBlack = rgb(0, 0, 0);
constexpr toolkit::OleColor kWhite = rgb(255, 255, 255);
constexpr toolkit::OleColor kRed = rgb(255, 0, 0);
constexpr toolkit::OleColor kGreen = rgb(0, 192, 0);
constexpr toolkit::OleColor kBrightGreen = rgb(0, 255, 0);
constexpr toolkit::OleColor kDarkRed = rgb(192, 0, 0);
constexpr toolkit::OleColor kYellow = rgb(255, 255, 0);
constexpr toolkit::OleColor kGolden = rgb(255, 232, 39);
constexpr toolkit::OleColor kTeal = rgb(0, 192, 192);
constexpr toolkit::OleColor kLightGrey = rgb(224, 224, 224);

// toFont passes these sizes unchanged into toolkit::Font.
constexpr FontSpec kMedium14{"Inter Medium", 14.25f};
constexpr FontSpec kMedium12{"Inter Medium", 12};
constexpr FontSpec kSemiBold20{"Inter SemiBold", 20.25f, true};
constexpr FontSpec kRegular14Bold{"Inter", 14.25f, true};
constexpr FontSpec kSansSerif22{"MS Sans Serif", 22.5f, true};
constexpr FontSpec kExtraBold20{"Inter Extra Bold", 20.25f, true};

using toolkit::kNoIndex;
using enum Kind;

// clang-format off
const std::array kTable = std::to_array<ElementSpec>({
    // The fixed board pieces, the shield and the log's backdrop lie at the back.
    {.name = "Image1", .kind = Image, .left = 20, .top = 605, .width = 250, .height = 103,
     .picture = artwork::kBoardPiece},
    {.name = "Image2", .kind = Image, .left = 1275, .top = 595, .width = 125, .height = 182,
     .picture = artwork::kLogAnchor},
    {.name = "IMG_Shield", .kind = Image, .left = 1135, .top = 595, .width = 146, .height = 182,
     .mousePointer = toolkit::vbCrosshair, .picture = artwork::kShield},
    // Loads "card/black.png" at start-up.
    {.name = "iBlack", .kind = ImageView, .left = 1100, .top = 280, .width = 221, .height = 151,
     .stretch = true},

    // The statistics and their chart.
    {.name = "LB_Stat", .kind = Label, .left = 40, .top = 800, .width = 146, .height = 166,
     .caption = "Статистика игр", .foreColor = toolkit::syscolor::InactiveBorder, .transparent = true,
     .font = kMedium12},
    {.name = "ShWin", .kind = Shape, .index = 0, .isTemplate = true,
     .left = 225, .top = 865, .width = 18, .height = 6, .visible = false,
     .borderColor = toolkit::syscolor::WindowFrame, .fillColor = kBrightGreen, .fillStyle = toolkit::vbFSSolid},
    {.name = "ShLose", .kind = Shape, .index = 0, .isTemplate = true,
     .left = 243, .top = 865, .width = 18, .height = 6, .visible = false,
     .borderColor = toolkit::syscolor::WindowFrame, .fillColor = kDarkRed, .fillStyle = toolkit::vbFSSolid},
    {.name = "LBAsix", .kind = Label, .index = 0, .isTemplate = true,
     .left = 225, .top = 875, .width = 31, .height = 21,
     .caption = "Ход", .foreColor = toolkit::syscolor::InactiveBorder, .transparent = true,
     .alignment = kAlignCentre, .font = kMedium12},

    // The separators of the dice rows and the line under the acting module.
    {.name = "Line1", .kind = Line, .index = 0, .x1 = 370, .y1 = 680, .x2 = 950, .y2 = 680,
     .borderColor = kGreen, .borderWidth = 2},
    {.name = "Line1", .kind = Line, .index = 1, .x1 = 370, .y1 = 745, .x2 = 950, .y2 = 745,
     .borderColor = kGreen, .borderWidth = 2},
    {.name = "Line1", .kind = Line, .index = 2, .x1 = 370, .y1 = 605, .x2 = 950, .y2 = 605,
     .borderColor = kGreen, .borderWidth = 2},
    {.name = "LineCard", .kind = Line, .x1 = 20, .y1 = 455, .x2 = 270, .y2 = 455, .visible = false,
     .borderColor = kGreen, .borderWidth = 2},

    // The marker lies behind the dice it marks.
    {.name = "LB_Choose", .kind = Label, .left = 560, .top = 535, .width = 40, .height = 40, .visible = false,
     .backColor = kGreen},

    // The row: picture holders, the deck, the labels above and below, the
    // life dice and the player's dice.
    {.name = "I_Card", .kind = ImageView, .index = 0, .isTemplate = true,
     .left = 1070, .top = 40, .width = 206, .height = 241, .visible = false},
    // Loads "card/card0.png" at start-up and takes its size.
    {.name = "IMG_Card", .kind = ImageView, .index = 0, .isTemplate = true,
     .left = 20, .top = 55, .width = 250, .height = 388},
    {.name = "LB_Card", .kind = Label, .index = 0, .isTemplate = true,
     .left = 20, .top = 20, .width = 258, .height = 25, .visible = false,
     .foreColor = kRed, .transparent = true, .alignment = kAlignCentre, .font = kMedium14},
    {.name = "LB_Damage", .kind = Label, .index = 0, .isTemplate = true,
     .left = 120, .top = 480, .width = 58, .height = 25, .visible = false,
     .foreColor = kGreen, .transparent = true, .alignment = kAlignCentre, .font = kMedium14},
    {.name = "imgCub", .kind = Image, .index = 0, .isTemplate = true,
     .left = 610, .top = 535, .width = 40, .height = 40, .visible = false, .stretch = true},
    {.name = "LB_Cub", .kind = Image, .index = 0, .isTemplate = true,
     .left = 490, .top = 540, .width = 32, .height = 32, .visible = false, .picture = artwork::kDieTemplate},

    // The hover frames.
    {.name = "Sh_card", .kind = Shape, .left = 1310, .top = 285, .width = 41, .height = 46, .visible = false,
     .borderColor = kGreen},
    {.name = "ShShield", .kind = Shape, .left = 1135, .top = 595, .width = 146, .height = 181, .visible = false,
     .borderColor = kYellow, .borderWidth = 2},

    // The counters.
    {.name = "Lb_Live", .kind = Label, .left = 1320, .top = 730, .width = 37, .height = 33,
     .caption = "10", .foreColor = kBlack, .transparent = true, .alignment = kAlignCentre,
     .font = kRegular14Bold},
    {.name = "LB_Razum", .kind = Label, .left = 35, .top = 705, .width = 83, .height = 49,
     .caption = "0", .foreColor = kBlack, .backColor = kGolden, .alignment = kAlignCentre, .borderStyle = 1,
     .font = kSansSerif22},
    {.name = "LB_Power", .kind = Label, .left = 170, .top = 705, .width = 85, .height = 49,
     .caption = "0", .foreColor = kWhite, .backColor = kBlack, .alignment = kAlignCentre, .borderStyle = 1,
     .font = kSansSerif22},
    {.name = "LB_Reroll", .kind = Label, .left = 320, .top = 625, .width = 38, .height = 38,
     .caption = "3", .foreColor = kWhite, .backColor = kGreen, .alignment = kAlignCentre, .font = kSemiBold20},
    {.name = "LB_Correct", .kind = Label, .left = 320, .top = 695, .width = 38, .height = 38,
     .caption = "3", .foreColor = kWhite, .backColor = kGreen, .alignment = kAlignCentre, .font = kSemiBold20},

    // The log.
    {.name = "LogTitle", .kind = Label, .left = 1415, .top = 570, .width = 236, .height = 21,
     .caption = "Лог событий", .foreColor = kLightGrey, .transparent = true, .font = kMedium12},
    {.name = "Log", .kind = Label, .index = 0, .isTemplate = true,
     .left = 940, .top = 275, .width = 491, .height = 26, .visible = false,
     .caption = "AI угрожает миру! Пора с ним разобраться!", .foreColor = kLightGrey, .transparent = true,
     .font = kMedium12},

    // The cover of the end screen, sized when it is shown.
    {.name = "Sh_final", .kind = Shape, .visible = false,
     .borderColor = kBlack, .fillColor = kBlack, .fillStyle = toolkit::vbDiagonalCross},

    // Buttons and the end screen lie above everything else; the end frame
    // last, so that it covers the turn button it may overlap.
    {.name = "Command1", .kind = Button, .left = 980, .top = 620, .width = 124, .height = 104,
     .caption = "Ход", .backColor = kGolden, .font = kSemiBold20},
    {.name = "CMD_Reroll", .kind = Button, .left = 375, .top = 620, .width = 85, .height = 47,
     .backColor = kTeal, .picture = artwork::kReroll},
    {.name = "CMD_Plus", .kind = Button, .left = 420, .top = 695, .width = 40, .height = 40,
     .backColor = kYellow, .picture = artwork::kPlus},
    {.name = "CMD_Minus", .kind = Button, .left = 375, .top = 695, .width = 40, .height = 40,
     .backColor = kYellow, .picture = artwork::kMinus},
    {.name = "Fr_Final", .kind = Frame, .left = 485, .top = 280, .width = 441, .height = 226, .visible = false},
    {.name = "i_Final", .kind = Image, .parent = "Fr_Final", .left = 0, .top = 0, .width = 452, .height = 293,
     .borderStyle = 1, .picture = artwork::kFinal},
    {.name = "LB_Final", .kind = Label, .parent = "Fr_Final", .left = 55, .top = 15, .width = 351, .height = 151,
     .caption = "Вы победили", .foreColor = kWhite, .transparent = true, .alignment = kAlignCentre,
     .font = kExtraBold20},
    {.name = "Command2", .kind = Button, .parent = "Fr_Final", .left = 135, .top = 170, .width = 196,
     .height = 41, .caption = "Выход из игры", .backColor = kGolden},

    {.name = "Timer1", .kind = Timer, .interval = 20, .enabled = true},
    {.name = "Timer2", .kind = Timer, .interval = 500, .enabled = false},
    {.name = "PictureClip1", .kind = PictureClip, .picture = artwork::kLifeDice},
    {.name = "PictureClip2", .kind = PictureClip, .picture = artwork::kPlayerDice},
});
// clang-format on

toolkit::Control& placed(toolkit::Control& control, const ElementSpec& spec) {
    // Returns the same control, so each case in create can move a control and keep its address in
    // one expression.
    control.Move(spec.left, spec.top, spec.width, spec.height);
    return control;
}

// The two colours are written only when the row sets them; back style, alignment, border style and
// font are always written, so a row that sets none of them still gets explicit defaults.
void applyLabel(toolkit::Label& label, const ElementSpec& spec) {
    label.Caption(std::string(spec.caption));
    if (spec.foreColor) label.ForeColor(*spec.foreColor);
    if (spec.backColor) label.BackColor(*spec.backColor);
    // A row with transparent false is opaque, which is what lets LB_Razum show its golden back
    // colour.
    label.BackStyle(spec.transparent ? toolkit::vbTransparent : toolkit::vbOpaque);
    label.Alignment(spec.alignment);
    label.BorderStyle(spec.borderStyle);
    label.Font(toFont(spec.font));
}

// The back colour is applied only when the row sets one, so a button without it keeps the
// toolkit's own face colour.
void applyButton(toolkit::CommandButton& button, const ElementSpec& spec) {
    button.Caption(std::string(spec.caption));
    if (spec.backColor) button.BackColor(*spec.backColor);
    button.Font(toFont(spec.font));
}

// Border width and fill style are always written from the row; the two colours only when present.
void applyShape(toolkit::Shape& shape, const ElementSpec& spec) {
    if (spec.borderColor) shape.BorderColor(*spec.borderColor);
    shape.BorderWidth(spec.borderWidth);
    if (spec.fillColor) shape.FillColor(*spec.fillColor);
    shape.FillStyle(spec.fillStyle);
}

// A line takes its geometry from its two end points, so create never passes it to placed.
void applyLine(toolkit::Line& line, const ElementSpec& spec) {
    line.X1(spec.x1);
    line.Y1(spec.y1);
    line.X2(spec.x2);
    line.Y2(spec.y2);
    if (spec.borderColor) line.BorderColor(*spec.borderColor);
    line.BorderWidth(spec.borderWidth);
}

// Writes stretch, border style and mouse pointer; a row with no picture field still sets all
// three.
void applyImage(toolkit::Image& image, const ElementSpec& spec) {
    image.Stretch(spec.stretch);
    image.BorderStyle(spec.borderStyle);
    image.MousePointer(spec.mousePointer);
}

// Stretch reaches the hosted control only when it really is an imgctl::ImageView; the mouse
// pointer is set on the host in either case.
void applyView(toolkit::HostedControl& host, const ElementSpec& spec) {
    if (auto* view = host.as<imgctl::ImageView>()) view->Stretch(spec.stretch);
    host.MousePointer(spec.mousePointer);
}

// An element of an array: element 0 makes the array, the others are loaded
// from it, as the start-up loads its own.
template <typename T>
T& member(std::map<std::string, toolkit::ControlArrayBase*, std::less<>>& arrays, toolkit::Form& form,
          toolkit::Container* parent, const ElementSpec& spec) {
    // Index 0 creates the array and records it by name; a later row with the same name and a
    // higher index finds it there.
    if (spec.index == 0) {
        auto& array = form.addArray<T>(std::string(spec.name), parent);
        arrays.emplace(spec.name, &array);
        // Element 0 of the new array is the control for this row itself.
        return array(0);
    }
    // A higher index whose name was never recorded makes arrays.at throw std::out_of_range, so
    // element 0 must come first in the table.
    auto& array = *dynamic_cast<toolkit::ControlArray<T>*>(arrays.at(std::string(spec.name)));
    // Line1 rows 1 and 2, for example, are loaded from the array that Line1 row 0 created.
    return array.Load(spec.index);
}

// Rows with kNoIndex become standalone controls; any other index makes them members of a control
// array.
template <typename T>
T& make(std::map<std::string, toolkit::ControlArrayBase*, std::less<>>& arrays, toolkit::Form& form,
        toolkit::Container* parent, const ElementSpec& spec) {
    // The standalone control is added straight to the form under the row's name and parent.
    if (spec.index == kNoIndex) return form.add<T>(std::string(spec.name), parent);
    return member<T>(arrays, form, parent, spec);
}

// Follows the same three cases as make, but through the form's user-control calls, because the
// image view is a registered class rather than a toolkit type.
toolkit::HostedControl& makeView(std::map<std::string, toolkit::ControlArrayBase*, std::less<>>& arrays,
                                 toolkit::Form& form, toolkit::Container* parent, const ElementSpec& spec) {
    toolkit::HostedControl* host = nullptr;
    if (spec.index == kNoIndex) {
        host = form.addUserControl(std::string(spec.name), imgctl::kImageViewClassName, nullptr, parent);
    } else if (spec.index == 0) {
        auto* array =
            form.addUserControlArray(std::string(spec.name), imgctl::kImageViewClassName, nullptr, parent);
        // A null array is not recorded, so host stays null and the check below throws.
        if (array) {
            arrays.emplace(spec.name, array);
            host = &(*array)(0);
        }
    } else {
        auto& array =
            *dynamic_cast<toolkit::ControlArray<toolkit::HostedControl>*>(arrays.at(std::string(spec.name)));
        host = &array.Load(spec.index);
    }
    // Any case that leaves host null ends construction with std::logic_error.
    if (!host) throw std::logic_error("the image control is not registered");
    return *host;
}

} // namespace

// Hands out the whole static table as a read-only span.
std::span<const ElementSpec> elementTable() {
    return kTable;
}

// Scans the table in order and needs both name and index to match: Line1 has three rows told apart
// by index, and a standalone row matches only kNoIndex. Returns nullptr when no row matches.
const ElementSpec* findElement(std::string_view name, std::int16_t index) {
    for (const ElementSpec& spec : kTable)
        if (spec.name == name && spec.index == index) return &spec;
    return nullptr;
}

toolkit::Font defaultFont() {
    // The form's font, and the font of every FontSpec with an empty name.
    return toolkit::Font{"Inter", 9.75f, false};
}

toolkit::Font toFont(const FontSpec& spec) {
    // An empty name picks defaultFont, and the spec's size and bold flag are ignored.
    if (spec.name.empty()) return defaultFont();
    return toolkit::Font{std::string(spec.name), spec.size, spec.bold};
}

Elements::Elements(toolkit::Form& form) {
    // Registered before any row is created, so that the ImageView rows (iBlack, I_Card, IMG_Card)
    // can be built by class name.
    imgctl::registerImageView();
    form.Font(defaultFont());
    // Each row is created in table order; this order sets the stacking and lets parents and
    // element 0 rows exist before the rows that need them.
    for (const ElementSpec& spec : kTable)
        create(form, spec);
}

// An unknown name throws std::out_of_range with that name in the message rather than returning
// null.
toolkit::Timer& Elements::timer(std::string_view name) const {
    auto it = m_timers.find(name);
    if (it == m_timers.end()) throw std::out_of_range("no timer " + std::string(name));
    return *it->second;
}

// Returns null for an unknown pair; standalone controls are stored under kNoIndex, so they must be
// asked for with that index.
toolkit::Control* Elements::find(std::string_view name, std::int16_t index) const {
    auto it = m_rows.find({std::string(name), index});
    return it == m_rows.end() ? nullptr : it->second;
}

toolkit::Container* Elements::parentOf(toolkit::Form& form, const ElementSpec& spec) const {
    // An empty parent places the control on the form itself; otherwise the named frame is looked
    // up among controls already built, so Fr_Final precedes i_Final, LB_Final and Command2 in the
    // table.
    if (spec.parent.empty()) return &form;
    return &control<toolkit::Frame>(spec.parent);
}

void Elements::create(toolkit::Form& form, const ElementSpec& spec) {
    // PictureClip rows create nothing here, so neither find nor the maps ever see them.
    if (spec.kind == PictureClip) return;
    // Timers are not placed or shown: they are kept only in m_timers and read back with timer().
    if (spec.kind == Timer) {
        toolkit::Timer& timer = form.addTimer(std::string(spec.name));
        timer.Interval(spec.interval);
        timer.Enabled(spec.enabled);
        m_timers.emplace(spec.name, &timer);
        return;
    }
    // The parent is found once, before the switch, so every kind below is created inside its
    // frame.
    toolkit::Container* parent = parentOf(form, spec);
    toolkit::Control* control = nullptr;
    switch (spec.kind) {
    case ImageView: {
        auto& host = makeView(m_arrays, form, parent, spec);
        applyView(host, spec);
        control = &placed(host, spec);
        break;
    }
    case Image: {
        auto& image = make<toolkit::Image>(m_arrays, form, parent, spec);
        applyImage(image, spec);
        control = &placed(image, spec);
        break;
    }
    case Label: {
        auto& label = make<toolkit::Label>(m_arrays, form, parent, spec);
        applyLabel(label, spec);
        control = &placed(label, spec);
        break;
    }
    case Shape: {
        auto& shape = make<toolkit::Shape>(m_arrays, form, parent, spec);
        applyShape(shape, spec);
        control = &placed(shape, spec);
        break;
    }
    case Line: {
        auto& line = make<toolkit::Line>(m_arrays, form, parent, spec);
        applyLine(line, spec);
        // No Move for a line: its end points set in applyLine already place it.
        control = &line;
        break;
    }
    case Button: {
        auto& button = make<toolkit::CommandButton>(m_arrays, form, parent, spec);
        applyButton(button, spec);
        control = &placed(button, spec);
        break;
    }
    case Frame: {
        auto& frame = make<toolkit::Frame>(m_arrays, form, parent, spec);
        // Fr_Final sets no back colour, so it keeps the toolkit's default.
        if (spec.backColor) frame.BackColor(*spec.backColor);
        control = &placed(frame, spec);
        break;
    }
    // Both kinds have already returned above; they are listed so that the switch names every Kind.
    case Timer:
    case PictureClip:
        return;
    }
    // Visibility is written last, from the row, for every kind that made a control.
    control->Visible(spec.visible);
    // Only standalone controls go into m_controls by name; every control, array members included,
    // goes into m_rows under its (name, index) pair.
    if (spec.index == kNoIndex) m_controls.emplace(spec.name, control);
    m_rows.emplace(std::pair{std::string(spec.name), spec.index}, control);
}

} // namespace window
