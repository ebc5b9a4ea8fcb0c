// Bringing a control to the front or sending it to the back repaints only
// where the new order changes what shows, and the frame it leaves matches a
// repaint of the whole form.

#include "toolkit_fixture.h"

#include "platform/toolkit/command_button.h"
#include "platform/toolkit/frame.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/load_picture.h"

#include <memory>
#include <vector>

namespace toolkit {

// Rectangles print as their numbers when a check fails.
void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

namespace test {
namespace {

// Kind picks what build makes for a piece: an Image with a solid picture of its own colour, a
// CommandButton, or a Frame with its own back colour.
enum class Kind { Picture, Button, Frame };
// Pieces with Parent::Frame are added inside the case's frame and placed from its corner.
enum class Parent { Form, Frame };

// One control of the scene, in stacking order; rectangles are in the
// parent's pixels.
struct Piece {
    Rect rect;
    Kind kind = Kind::Picture;
    Parent parent = Parent::Form;
    // A hidden piece still takes its place in the stacking order.
    bool visible = true;
};

struct StackingCase {
    const char* name;
    // The frame that pieces with Parent::Frame lie in; it comes first on
    // the form, so that the form's buttons lie above it.
    Rect frame;
    bool frameVisible;
    std::vector<Piece> pieces;
    // Indexes both pieces and the vector that build returns.
    std::size_t moved; // the piece restacked
    // true restacks with ZOrder(0), false with ZOrder(1).
    bool toFront;
    // Exactly the rectangles form.damage() must hold after the restack; empty when the new order
    // changes nothing that shows.
    std::vector<Rect> damaged; // surface pixels
};

void PrintTo(const StackingCase& c, std::ostream* out) {
    *out << c.name;
}

// An empty rectangle, so cases with no frame pieces still get the frame, but with no area.
constexpr Rect kNoFrame{};

// FrontOverOnePicture: piece 0 at {0,0,20,20} comes in front of piece 1 at {10,5,20,20}, and they
// overlap in x 10 to 20, y 5 to 20, giving {10,5,10,15}. InAFrameClippedToIt: with the frame at
// (50,20), the pieces lie at (90,40) and (95,45) on the surface; their overlap {95,45,25,25} is
// clipped to the frame's right edge 110 and bottom 60, giving {95,45,15,15}.
const StackingCase kCases[] = {
    {"FrontOverOnePicture",
     kNoFrame,
     true,
     {{{0, 0, 20, 20}}, {{10, 5, 20, 20}}},
     0,
     true,
     {{10, 5, 10, 15}}},
    {"FrontOverTwoPictures",
     kNoFrame,
     true,
     {{{20, 20, 30, 30}}, {{10, 10, 20, 20}}, {{40, 40, 30, 30}}},
     0,
     true,
     {{20, 20, 10, 10}, {40, 40, 10, 10}}},
    {"AlreadyInFront", kNoFrame, true, {{{10, 5, 20, 20}}, {{0, 0, 20, 20}}}, 1, true, {}},
    {"PassesNothingItOverlaps",
     kNoFrame,
     true,
     {{{10, 10, 20, 20}}, {{0, 0, 20, 20}}, {{50, 0, 20, 20}}},
     1,
     true,
     {}},
    {"HiddenControl",
     kNoFrame,
     true,
     {{{0, 0, 20, 20}, Kind::Picture, Parent::Form, false}, {{10, 5, 20, 20}}},
     0,
     true,
     {}},
    {"PassesAHiddenControl",
     kNoFrame,
     true,
     {{{0, 0, 20, 20}}, {{10, 5, 20, 20}, Kind::Picture, Parent::Form, false}},
     0,
     true,
     {}},
    {"PartlyCoveredByAButton",
     kNoFrame,
     true,
     {{{0, 0, 40, 40}}, {{10, 10, 40, 40}}, {{0, 0, 25, 100}, Kind::Button}},
     0,
     true,
     {{25, 10, 15, 30}}},
    {"WhollyCoveredByAButton",
     kNoFrame,
     true,
     {{{0, 0, 40, 40}}, {{10, 10, 40, 40}}, {{0, 0, 60, 60}, Kind::Button}},
     0,
     true,
     {}},
    {"PartlyOffTheForm",
     kNoFrame,
     true,
     {{{180, 80, 40, 40}}, {{190, 90, 40, 40}}},
     0,
     true,
     {{190, 90, 10, 10}}},
    {"BackUnderOnePicture",
     kNoFrame,
     true,
     {{{0, 0, 20, 20}}, {{10, 5, 20, 20}}},
     1,
     false,
     {{10, 5, 10, 15}}},
    {"ButtonOverAButton",
     kNoFrame,
     true,
     {{{0, 0, 30, 30}, Kind::Button}, {{20, 20, 30, 30}, Kind::Button}, {{25, 0, 30, 10}, Kind::Button}},
     0,
     true,
     {{25, 0, 5, 10}, {20, 20, 10, 10}}},
    {"ButtonSentBackStaysAbovePictures",
     kNoFrame,
     true,
     {{{0, 0, 30, 30}}, {{10, 10, 30, 30}, Kind::Button}},
     1,
     false,
     {}},
    // Sent back, a windowed control has the ones it passed above it: they
    // show where it overlaps them, and only those above its old place too
    // still cover it.
    {"ButtonBackUnderAButton",
     kNoFrame,
     true,
     {{{20, 20, 30, 30}, Kind::Button}, {{0, 0, 30, 30}, Kind::Button}},
     1,
     false,
     {{20, 20, 10, 10}}},
    {"ButtonBackUnderAFrame",
     kNoFrame,
     true,
     {{{20, 20, 30, 30}, Kind::Frame}, {{0, 0, 30, 30}, Kind::Button}},
     1,
     false,
     {{20, 20, 10, 10}}},
    {"FrameBackUnderAFrame",
     kNoFrame,
     true,
     {{{20, 20, 30, 30}, Kind::Frame}, {{0, 0, 30, 30}, Kind::Frame}},
     1,
     false,
     {{20, 20, 10, 10}}},
    {"ButtonBackUnderAHiddenButton",
     kNoFrame,
     true,
     {{{20, 20, 30, 30}, Kind::Button, Parent::Form, false}, {{0, 0, 30, 30}, Kind::Button}},
     1,
     false,
     {}},
    {"ButtonBackUnderAHiddenFrame",
     kNoFrame,
     true,
     {{{20, 20, 30, 30}, Kind::Frame, Parent::Form, false}, {{0, 0, 30, 30}, Kind::Button}},
     1,
     false,
     {}},
    {"FrameBackUnderAHiddenFrame",
     kNoFrame,
     true,
     {{{20, 20, 30, 30}, Kind::Frame, Parent::Form, false}, {{0, 0, 30, 30}, Kind::Frame}},
     1,
     false,
     {}},
    {"ButtonBackPastTwoButtonsUnderOneThatStaysAbove",
     kNoFrame,
     true,
     {{{20, 20, 30, 30}, Kind::Button, Parent::Form, false},
      {{10, 10, 30, 30}, Kind::Button},
      {{0, 0, 30, 30}, Kind::Button},
      {{0, 0, 15, 100}, Kind::Button}},
     2,
     false,
     {{15, 10, 15, 20}}},
    {"InAFrameBackUnderAButtonOfTheFrameAndOneOfTheForm",
     {50, 20, 60, 40},
     true,
     {{{10, 10, 30, 30}, Kind::Button, Parent::Frame},
      {{0, 0, 30, 30}, Kind::Button, Parent::Frame},
      {{50, 20, 20, 100}, Kind::Button}},
     1,
     false,
     {{70, 30, 10, 20}}},
    {"InAFrameClippedToIt",
     {50, 20, 60, 40},
     true,
     {{{40, 20, 30, 30}, Kind::Picture, Parent::Frame}, {{45, 25, 30, 30}, Kind::Picture, Parent::Frame}},
     0,
     true,
     {{95, 45, 15, 15}}},
    {"InAFrameUnderAButtonOfTheForm",
     {50, 20, 60, 40},
     true,
     {{{0, 0, 30, 30}, Kind::Picture, Parent::Frame},
      {{10, 10, 30, 30}, Kind::Picture, Parent::Frame},
      {{50, 20, 20, 100}, Kind::Button}},
     0,
     true,
     {{70, 30, 10, 20}}},
    {"InAFrameUnderAButtonOfTheFrame",
     {50, 20, 60, 40},
     true,
     {{{0, 0, 30, 30}, Kind::Picture, Parent::Frame},
      {{10, 10, 30, 30}, Kind::Picture, Parent::Frame},
      {{0, 0, 25, 40}, Kind::Button, Parent::Frame}},
     0,
     true,
     {{75, 30, 5, 20}}},
    {"InAHiddenFrame",
     {50, 20, 60, 40},
     false,
     {{{0, 0, 30, 30}, Kind::Picture, Parent::Frame}, {{10, 10, 30, 30}, Kind::Picture, Parent::Frame}},
     0,
     true,
     {}},
};

class Restacking : public ToolkitTest, public ::testing::WithParamInterface<StackingCase> {
  protected:
    // Makes the scene's controls, each picture of a colour of its own.
    std::vector<Control*> build(const StackingCase& c) {
        // The frame is made before any piece, even when a case uses none, so every piece of the
        // form is above it.
        Frame& frame = form.add<Frame>("frame");
        frame.BackColor(0x102030);
        frame.Move(static_cast<float>(c.frame.x), static_cast<float>(c.frame.y),
                   static_cast<float>(c.frame.w), static_cast<float>(c.frame.h));
        frame.Visible(c.frameVisible);
        std::vector<Control*> controls;
        // shade grows by 0x30 per piece, so the first picture is 0xFF3000CF and the second
        // 0xFF60009F; each piece differs and a wrong order shows in the pixels.
        std::uint32_t shade = 0;
        for (const Piece& p : c.pieces) {
            // A null parent puts the control on the form itself.
            Container* parent = p.parent == Parent::Frame ? &frame : nullptr;
            shade += 0x30;
            Control* control = nullptr;
            if (p.kind == Kind::Button) {
                control = &form.add<CommandButton>("button", parent);
            } else if (p.kind == Kind::Frame) {
                Frame& inner = form.add<Frame>("inner", parent);
                inner.BackColor(shade << 8 | (0xFF - shade));
                control = &inner;
            } else {
                Image& image = form.add<Image>("picture", parent);
                // The picture has the piece's own size, so the Move below leaves it at its natural
                // size.
                std::vector<std::uint32_t> pixels(static_cast<std::size_t>(p.rect.w) * p.rect.h,
                                                  0xFF000000u | shade << 16 | (0xFF - shade));
                image.Picture(createPicture(p.rect.w, p.rect.h, pixels.data(), p.rect.w * 4));
                control = &image;
            }
            control->Move(static_cast<float>(p.rect.x), static_cast<float>(p.rect.y),
                          static_cast<float>(p.rect.w), static_cast<float>(p.rect.h));
            control->Visible(p.visible);
            controls.push_back(control);
        }
        return controls;
    }
};

// The first pump paints the whole scene; after the restack the damage must match the case, and
// after the second pump the framebuffer must equal a repaint of the whole form in every pixel.
TEST_P(Restacking, RepaintsWhereTheOrderChangesWhatShowsAndMatchesAWholeRepaint) {
    const StackingCase& c = GetParam();
    std::vector<Control*> controls = build(c);
    pump();
    controls[c.moved]->ZOrder(c.toFront ? 0 : 1);
    Region expected;
    // Building a Region from the expected rectangles puts them in the same form as the one
    // form.damage() reports, so the lists can be compared.
    for (const Rect& r : c.damaged)
        expected.add(r);
    EXPECT_EQ(form.damage().rects(), expected.rects());
    pump();
    // The count of pixels that differ between the framebuffer and a frame painted whole by
    // paintWhole must be 0.
    EXPECT_EQ(backend.pixelsUnlike([&](pixman_image_t* frame) { form.paintWhole(frame); }), 0);
}

// Each scene's test is named after its case.
INSTANTIATE_TEST_SUITE_P(Scenes, Restacking, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace test
} // namespace toolkit
