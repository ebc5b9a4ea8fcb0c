// The element table against the window's design, and the window made from
// it: every element at its place and size, shown or hidden, in its frame,
// with its look (texts, colours, fonts, borders).

#include "image_control/image_view.h"
#include "platform/toolkit/command_button.h"
#include "platform/toolkit/frame.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/shape.h"
#include "tests/window/window_fixture.h"

#include <set>
#include <utility>

namespace window::test {
namespace {

using toolkit::kNoIndex;

// One row of the design gives an element by name and index, its kind, four numbers, whether it
// starts visible, its template flag and the name of its frame.
struct Expected {
    const char* name;
    std::int16_t index;
    Kind kind;
    // Left, top, width, height; for lines x1, y1, x2, y2.
    float a, b, c, d;
    bool visible;
    bool isTemplate;
    // An empty parent means the element's container is the window itself rather than a frame.
    const char* parent = "";
};

// clang-format off
const Expected kDesign[] = {
    {"IMG_Card", 0, Kind::ImageView, 20, 55, 250, 388, true, true},
    {"I_Card", 0, Kind::ImageView, 1070, 40, 206, 241, false, true},
    {"LB_Card", 0, Kind::Label, 20, 20, 258, 25, false, true},
    {"LB_Damage", 0, Kind::Label, 120, 480, 58, 25, false, true},
    {"imgCub", 0, Kind::Image, 610, 535, 40, 40, false, true},
    {"LB_Cub", 0, Kind::Image, 490, 540, 32, 32, false, true},
    {"LB_Choose", kNoIndex, Kind::Label, 560, 535, 40, 40, false, false},
    {"Sh_card", kNoIndex, Kind::Shape, 1310, 285, 41, 46, false, false},
    {"IMG_Shield", kNoIndex, Kind::Image, 1135, 595, 146, 182, true, false},
    {"ShShield", kNoIndex, Kind::Shape, 1135, 595, 146, 181, false, false},
    {"Image2", kNoIndex, Kind::Image, 1275, 595, 125, 182, true, false},
    {"Log", 0, Kind::Label, 940, 275, 491, 26, false, true},
    {"iBlack", kNoIndex, Kind::ImageView, 1100, 280, 221, 151, true, false},
    {"LogTitle", kNoIndex, Kind::Label, 1415, 570, 236, 21, true, false},
    {"Command1", kNoIndex, Kind::Button, 980, 620, 124, 104, true, false},
    {"CMD_Reroll", kNoIndex, Kind::Button, 375, 620, 85, 47, true, false},
    {"CMD_Plus", kNoIndex, Kind::Button, 420, 695, 40, 40, true, false},
    {"CMD_Minus", kNoIndex, Kind::Button, 375, 695, 40, 40, true, false},
    {"LB_Reroll", kNoIndex, Kind::Label, 320, 625, 38, 38, true, false},
    {"LB_Correct", kNoIndex, Kind::Label, 320, 695, 38, 38, true, false},
    {"Line1", 0, Kind::Line, 370, 680, 950, 680, true, false},
    {"Line1", 1, Kind::Line, 370, 745, 950, 745, true, false},
    {"Line1", 2, Kind::Line, 370, 605, 950, 605, true, false},
    {"Lb_Live", kNoIndex, Kind::Label, 1320, 730, 37, 33, true, false},
    {"LB_Razum", kNoIndex, Kind::Label, 35, 705, 83, 49, true, false},
    {"LB_Power", kNoIndex, Kind::Label, 170, 705, 85, 49, true, false},
    {"Image1", kNoIndex, Kind::Image, 20, 605, 250, 103, true, false},
    {"LineCard", kNoIndex, Kind::Line, 20, 455, 270, 455, false, false},
    {"LB_Stat", kNoIndex, Kind::Label, 40, 800, 146, 166, true, false},
    {"ShWin", 0, Kind::Shape, 225, 865, 18, 6, false, true},
    {"ShLose", 0, Kind::Shape, 243, 865, 18, 6, false, true},
    {"LBAsix", 0, Kind::Label, 225, 875, 31, 21, true, true},
    {"Sh_final", kNoIndex, Kind::Shape, 0, 0, 0, 0, false, false},
    {"Fr_Final", kNoIndex, Kind::Frame, 485, 280, 441, 226, false, false},
    {"LB_Final", kNoIndex, Kind::Label, 55, 15, 351, 151, true, false, "Fr_Final"},
    {"Command2", kNoIndex, Kind::Button, 135, 170, 196, 41, true, false, "Fr_Final"},
    {"i_Final", kNoIndex, Kind::Image, 0, 0, 452, 293, true, false, "Fr_Final"},
    {"Timer1", kNoIndex, Kind::Timer, 0, 0, 0, 0, true, false},
    {"Timer2", kNoIndex, Kind::Timer, 0, 0, 0, 0, true, false},
    {"PictureClip1", kNoIndex, Kind::PictureClip, 0, 0, 0, 0, true, false},
    {"PictureClip2", kNoIndex, Kind::PictureClip, 0, 0, 0, 0, true, false},
};
// clang-format on

using ElementTable = WindowTest;

// The set catches any (name, index) listed twice. With the equal count and every design row found
// below, the table and the design match row for row.
TEST_F(ElementTable, HoldsEveryElementOfTheDesignOnceAndTheWindowPlacesItSo) {
    std::set<std::pair<std::string_view, std::int16_t>> rows;
    for (const ElementSpec& spec : elementTable())
        EXPECT_TRUE(rows.emplace(spec.name, spec.index).second)
            << spec.name << "(" << spec.index << ") twice";
    EXPECT_EQ(rows.size(), std::size(kDesign));

    open();
    const Elements& made = form->elements();
    for (const Expected& e : kDesign) {
        SCOPED_TRACE(std::string(e.name) + "(" + std::to_string(e.index) + ")");
        const ElementSpec* spec = findElement(e.name, e.index);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->kind, e.kind);
        EXPECT_EQ(spec->isTemplate, e.isTemplate);
        EXPECT_EQ(spec->parent, e.parent);
        // Timers and picture clips are checked only in the table; no placed control is looked up
        // for them.
        if (e.kind == Kind::Timer || e.kind == Kind::PictureClip) continue;

        toolkit::Control* control = made.find(e.name, e.index);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Visible(), e.visible);
        // Lines give two end points, not a box. Line1(0), for example, runs from (370, 680) to
        // (950, 680).
        if (e.kind == Kind::Line) {
            auto& line = dynamic_cast<toolkit::Line&>(*control);
            EXPECT_EQ((std::array{line.X1(), line.Y1(), line.X2(), line.Y2()}),
                      (std::array{e.a, e.b, e.c, e.d}));
        } else {
            // Comparing arrays makes a mismatch print all four numbers together.
            EXPECT_EQ((std::array{control->Left(), control->Top(), control->Width(), control->Height()}),
                      (std::array{e.a, e.b, e.c, e.d}));
        }
        // An element in a frame must have that frame as its container, and every other element the
        // window. LB_Final, Command2 and i_Final sit in Fr_Final.
        const toolkit::Container* expectedParent = &form->form();
        if (*e.parent) expectedParent = &made.control<toolkit::Frame>(e.parent);
        EXPECT_EQ(&control->container(), expectedParent);
    }
    // Timer1 runs from the start with an interval of 20; Timer2 waits, disabled, at 500.
    EXPECT_EQ(form->Timer1.Interval(), 20u);
    EXPECT_TRUE(form->Timer1.Enabled());
    EXPECT_EQ(form->Timer2.Interval(), 500u);
    EXPECT_FALSE(form->Timer2.Enabled());
}

// Colours as the design gives them, red, green and blue.
constexpr toolkit::OleColor rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // Red goes in the low byte and blue in the high one, so rgb(0, 192, 0) is 192 << 8 = 49152.
    return r | (g << 8) | (b << 16);
}
constexpr toolkit::OleColor kDesignGreen = rgb(0, 192, 0);
constexpr toolkit::OleColor kGolden = rgb(255, 232, 39);
constexpr toolkit::OleColor kLightGrey = rgb(224, 224, 224);
// System colours are compared as the toolkit's constants.
constexpr toolkit::OleColor kInactiveBorder = toolkit::syscolor::InactiveBorder;
constexpr toolkit::OleColor kWindowFrame = toolkit::syscolor::WindowFrame;
// All bits set: the look test takes such a label as transparent and skips its back colour.
constexpr toolkit::OleColor kNone = 0xFFFFFFFF; // a transparent label: no back colour to check

// The expected caption, colours, alignment, border and font of one label.
struct LabelLook {
    const char* name;
    std::int16_t index;
    const char* caption;
    toolkit::OleColor fore, back;
    std::int16_t alignment, border;
    toolkit::Font font;
};

// clang-format off
const LabelLook kLabels[] = {
    {"LB_Card", 0, "", rgb(255, 0, 0), kNone, kAlignCentre, 0, {"Inter Medium", 14.25f, false}},
    {"LB_Damage", 0, "", kDesignGreen, kNone, kAlignCentre, 0, {"Inter Medium", 14.25f, false}},
    {"LB_Choose", kNoIndex, "", 0, kDesignGreen, kAlignLeft, 0, {"Inter", 9.75f, false}},
    {"Log", 0, "AI угрожает миру! Пора с ним разобраться!", kLightGrey, kNone, kAlignLeft, 0,
     {"Inter Medium", 12, false}},
    {"LogTitle", kNoIndex, "Лог событий", kLightGrey, kNone, kAlignLeft, 0, {"Inter Medium", 12, false}},
    {"LB_Reroll", kNoIndex, "3", rgb(255, 255, 255), kDesignGreen, kAlignCentre, 0,
     {"Inter SemiBold", 20.25f, true}},
    {"LB_Correct", kNoIndex, "3", rgb(255, 255, 255), kDesignGreen, kAlignCentre, 0,
     {"Inter SemiBold", 20.25f, true}},
    {"Lb_Live", kNoIndex, "10", 0, kNone, kAlignCentre, 0, {"Inter", 14.25f, true}},
    {"LB_Razum", kNoIndex, "0", 0, kGolden, kAlignCentre, 1, {"MS Sans Serif", 22.5f, true}},
    {"LB_Power", kNoIndex, "0", rgb(255, 255, 255), 0, kAlignCentre, 1, {"MS Sans Serif", 22.5f, true}},
    {"LB_Stat", kNoIndex, "Статистика игр", kInactiveBorder, kNone, kAlignLeft, 0, {"Inter Medium", 12, false}},
    {"LBAsix", 0, "Ход", kInactiveBorder, kNone, kAlignCentre, 0, {"Inter Medium", 12, false}},
    {"LB_Final", kNoIndex, "Вы победили", rgb(255, 255, 255), kNone, kAlignCentre, 0,
     {"Inter Extra Bold", 20.25f, true}},
};

// Buttons are looked up by name alone, so each row names a single button.
struct ButtonLook {
    const char* name;
    const char* caption;
    toolkit::OleColor face;
    toolkit::Font font;
};

// Command1 and Command2 share the golden face, and Plus and Minus share yellow.
const ButtonLook kButtons[] = {
    {"Command1", "Ход", kGolden, {"Inter SemiBold", 20.25f, true}},
    {"CMD_Reroll", "", rgb(0, 192, 192), {"Inter", 9.75f, false}},
    {"CMD_Plus", "", rgb(255, 255, 0), {"Inter", 9.75f, false}},
    {"CMD_Minus", "", rgb(255, 255, 0), {"Inter", 9.75f, false}},
    {"Command2", "Выход из игры", kGolden, {"Inter", 9.75f, false}},
};

// The border colour, border width and fill of one shape.
struct ShapeLook {
    const char* name;
    std::int16_t index;
    toolkit::OleColor border;
    std::int16_t borderWidth;
    std::int16_t fillStyle;
    toolkit::OleColor fill; // checked unless the fill is transparent
};

// Sh_final's diagonal-cross fill is not transparent, so its fill of 0 is checked too.
const ShapeLook kShapes[] = {
    {"Sh_card", kNoIndex, kDesignGreen, 1, toolkit::vbFSTransparent, 0},
    {"ShShield", kNoIndex, rgb(255, 255, 0), 2, toolkit::vbFSTransparent, 0},
    {"ShWin", 0, kWindowFrame, 1, toolkit::vbFSSolid, rgb(0, 255, 0)},
    {"ShLose", 0, kWindowFrame, 1, toolkit::vbFSSolid, rgb(192, 0, 0)},
    {"Sh_final", kNoIndex, 0, 1, toolkit::vbDiagonalCross, 0},
};
// clang-format on

TEST_F(ElementTable, GivesEveryElementItsLook) {
    // The window itself must have its caption, a dark grey back, the default Inter font and a
    // design surface of 1912 by 1049.
    open();
    const Elements& made = form->elements();
    EXPECT_EQ(form->form().Caption(), "GRENDAX");
    EXPECT_EQ(form->form().BackColor(), rgb(64, 64, 64));
    EXPECT_EQ(form->form().Font(), (toolkit::Font{"Inter", 9.75f, false}));
    EXPECT_EQ(backend.designWidth(), 1912);
    EXPECT_EQ(backend.designHeight(), 1049);

    for (const LabelLook& e : kLabels) {
        SCOPED_TRACE(std::string(e.name) + "(" + std::to_string(e.index) + ")");
        // A dynamic_cast to a reference throws std::bad_cast when the element is not a label,
        // which fails the test.
        auto& label = dynamic_cast<toolkit::Label&>(*made.find(e.name, e.index));
        EXPECT_EQ(label.Caption(), e.caption);
        EXPECT_EQ(label.ForeColor(), e.fore);
        // The back style alone tells a transparent label from an opaque one.
        EXPECT_EQ(label.BackStyle(), e.back == kNone ? toolkit::vbTransparent : toolkit::vbOpaque);
        if (e.back != kNone) {
            EXPECT_EQ(label.BackColor(), e.back);
        }
        EXPECT_EQ(label.Alignment(), e.alignment);
        EXPECT_EQ(label.BorderStyle(), e.border);
        EXPECT_EQ(label.Font(), e.font);
    }
    for (const ButtonLook& e : kButtons) {
        SCOPED_TRACE(e.name);
        auto& button = made.control<toolkit::CommandButton>(e.name);
        EXPECT_EQ(button.Caption(), e.caption);
        EXPECT_EQ(button.BackColor(), e.face);
        EXPECT_EQ(button.Font(), e.font);
    }
    for (const ShapeLook& e : kShapes) {
        SCOPED_TRACE(e.name);
        auto& shape = dynamic_cast<toolkit::Shape&>(*made.find(e.name, e.index));
        EXPECT_EQ(shape.BorderColor(), e.border);
        EXPECT_EQ(shape.BorderWidth(), e.borderWidth);
        EXPECT_EQ(shape.FillStyle(), e.fillStyle);
        // A transparent fill leaves the fill colour unchecked.
        if (e.fillStyle != toolkit::vbFSTransparent) {
            EXPECT_EQ(shape.FillColor(), e.fill);
        }
    }
    // Line1 has indices 0 to 2, each with a green border 2 wide, like LineCard.
    for (std::int16_t i = 0; i <= 2; ++i) {
        EXPECT_EQ(form->Line1(i).BorderColor(), kDesignGreen) << i;
        EXPECT_EQ(form->Line1(i).BorderWidth(), 2) << i;
    }
    EXPECT_EQ(form->LineCard.BorderColor(), kDesignGreen);
    EXPECT_EQ(form->LineCard.BorderWidth(), 2);

    // Pictures: which stretch, which have a border, and the shield's pointer.
    EXPECT_TRUE(form->imgCub(0).Stretch());
    EXPECT_FALSE(form->LB_Cub(0).Stretch());
    EXPECT_EQ(form->i_Final.BorderStyle(), 1);
    EXPECT_EQ(form->IMG_Shield.MousePointer(), toolkit::vbCrosshair);
    // The three image views are reached through Form1::view; of them, only iBlack stretches.
    EXPECT_TRUE(Form1::view(form->iBlack).Stretch());
    EXPECT_FALSE(Form1::view(form->IMG_Card(0)).Stretch());
    EXPECT_FALSE(Form1::view(form->I_Card(0)).Stretch());
}

} // namespace
} // namespace window::test
