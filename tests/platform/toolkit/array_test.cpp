/*
 * Exercises control arrays on the fixture's form. Element zero comes from addArray, and Load
 * creates further elements at any index by copying element zero's properties and picture. Events
 * from every element reach element zero's handler with the element's index. Creation can be
 * refused through a named fault point, which must leave both the array and the form's control list
 * unchanged.
 */
#include "toolkit_fixture.h"

#include "platform/common/fault.h"
#include "platform/toolkit/image.h"
#include "platform/toolkit/label.h"
#include "platform/toolkit/load_picture.h"

#include <new>
#include <vector>

namespace toolkit::test {
namespace {

using ArrayTest = ToolkitTest;

TEST_F(ArrayTest, ANewElementCopiesElementZeroAndStartsHidden) {
    ControlArray<Label>& cards = form.addArray<Label>("LB_Card");
    Label& zero = cards(0);
    zero.Move(20, 20, 58, 25);
    zero.ForeColor(0x0000FF);
    zero.BackStyle(vbTransparent);
    zero.Alignment(2);
    zero.Font({"Inter Medium", 14.25f, false});
    zero.Caption("7");
    zero.Visible(false);
    // Indices need not be contiguous: loading 5 with only 0 present gives a count of 2 and leaves
    // 1 absent.
    Label& five = cards.Load(5);
    EXPECT_EQ(cards.Count(), 2);
    EXPECT_TRUE(cards.contains(5));
    EXPECT_FALSE(cards.contains(1));
    EXPECT_EQ(&cards(5), &five);
    EXPECT_EQ(five.Index(), 5);
    EXPECT_EQ(five.Name(), "LB_Card");
    EXPECT_FALSE(five.Visible());
    EXPECT_FLOAT_EQ(five.Left(), 20);
    EXPECT_FLOAT_EQ(five.Width(), 58);
    EXPECT_FLOAT_EQ(five.Height(), 25);
    EXPECT_EQ(five.ForeColor(), 0x0000FFu);
    EXPECT_EQ(five.Alignment(), 2);
    EXPECT_EQ(five.BackStyle(), vbTransparent);
    EXPECT_EQ(five.Font(), zero.Font());
    // Loading an existing index gives the element already there.
    EXPECT_EQ(&cards.Load(5), &five);
    EXPECT_EQ(cards.Count(), 2);
}

TEST_F(ArrayTest, ARefusedElementLeavesTheArrayAndTheFormAsTheyWere) {
    ControlArray<Label>& log = form.addArray<Label>("Log");
    const std::size_t controls = form.lightweightControls().size();
    {
        // Within this scope every control creation fails with std::bad_alloc, whether it goes
        // through an array or a plain add.
        fault::Scoped refused("toolkit.CreateControl");
        EXPECT_THROW(log.Load(1), std::bad_alloc);
        EXPECT_THROW(form.add<Label>("LB_Stat"), std::bad_alloc);
    }
    EXPECT_EQ(log.Count(), 1);
    EXPECT_FALSE(log.contains(1));
    EXPECT_EQ(form.lightweightControls().size(), controls);
    // Once creation works again, so does the array.
    EXPECT_EQ(log.Load(1).Index(), 1);
    EXPECT_EQ(form.lightweightControls().size(), controls + 1);
}

TEST_F(ArrayTest, ElementsShareThePictureOfElementZero) {
    ControlArray<Image>& dice = form.addArray<Image>("imgCub");
    std::vector<std::uint32_t> pixels(40 * 40, 0xFF00FF00u);
    // The stride of 160 bytes is one row of 40 four-byte pixels.
    dice(0).Picture(createPicture(40, 40, pixels.data(), 160));
    Image& one = dice.Load(1);
    EXPECT_EQ(one.Picture(), dice(0).Picture());
    EXPECT_FLOAT_EQ(one.Width(), 40);
}

TEST_F(ArrayTest, EventsOfEveryElementCarryItsIndex) {
    ControlArray<Label>& log = form.addArray<Label>("Log");
    std::vector<std::int16_t> clicked;
    log(0).Move(0, 0, 100, 10);
    for (std::int16_t i = 1; i <= 3; ++i) {
        Label& line = log.Load(i);
        // Each copy is 10 high, so element i spans i*11 to i*11+10. The click at y 38 lands in
        // element 3 (33 to 43), and the one at y 5 lands in element 0.
        line.Top(i * 11.0f);
        line.Visible(true);
    }
    // Element 0's handler serves the whole array, even when set after the
    // other elements were created.
    log(0).onClick = [&](std::int16_t index) { clicked.push_back(index); };
    backend.click(5, 5);
    pump();
    // Spacing the clicks a second apart keeps the second from being read as part of a double
    // click.
    backend.advance(1000);
    backend.click(5, 38);
    pump();
    EXPECT_EQ(clicked, (std::vector<std::int16_t>{0, 3}));
    EXPECT_EQ(log.LBound(), 0);
    EXPECT_EQ(log.UBound(), 3);
}

} // namespace
} // namespace toolkit::test
