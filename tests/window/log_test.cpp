// The event log: which line a write lands in, its colour, and the backdrop
// placed behind the lines after every write.

#include "tests/window/window_fixture.h"

#include <vector>

namespace window::test {
namespace {

class Log : public WindowTest {
  protected:
    Log() {
        open();
        layOut();
        form->Cleardtext();
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (std::int16_t i = 0; i <= 15; ++i)
            out.push_back(form->Log(i).Caption());
        return out;
    }

    // The backdrop stands one pixel above Image2, is 395 high, and must be first in the form's
    // lightweight-control list after each write.
    void expectBackdropBehindTheLines() const {
        EXPECT_FLOAT_EQ(form->iBlack.Top(), form->Image2.Top() - 1);
        EXPECT_FLOAT_EQ(form->iBlack.Height(), 395);
        EXPECT_EQ(form->form().lightweightControls().front(), &form->iBlack);
    }
};

TEST_F(Log, FirstWriteOfAnEmptyLogGoesIntoLineZero) {
    form->Dtext("ХОД 1", game::kGreen);
    EXPECT_EQ(form->Log(0).Caption(), "ХОД 1");
    EXPECT_EQ(form->Log(0).ForeColor(), static_cast<toolkit::OleColor>(game::kGreen));
    EXPECT_EQ(form->Log(1).Caption(), "");
    expectBackdropBehindTheLines();
}

TEST_F(Log, LinesOfFewerThanTwoCharactersAreFree) {
    struct Case {
        const char* held;
        bool free;
    };
    // Characters, not bytes: one Cyrillic letter takes two bytes.
    const Case cases[] = {{"", true}, {"x", true}, {"Ж", true}, {"ab", false}, {"Жы", false}, {"  ", false}};
    // A held line of fewer than two characters is overwritten; two or more, even two blanks, push
    // the write to the next line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        form->Cleardtext();
        form->Log(0).Caption(c.held);
        form->Dtext("новая", game::kRed);
        EXPECT_EQ(form->Log(0).Caption(), c.free ? "новая" : c.held);
        EXPECT_EQ(form->Log(1).Caption(), c.free ? "" : "новая");
    }
}

TEST_F(Log, AFullLogReplacesItsLastLineOnly) {
    for (int i = 1; i <= 16; ++i)
        form->Dtext("строка " + std::to_string(i), game::kYellow);
    std::vector<std::string> full = texts();
    EXPECT_EQ(full[0], "строка 1");
    EXPECT_EQ(full[15], "строка 16");

    form->Dtext("семнадцатая", game::kRed);
    std::vector<std::string> after = texts();
    EXPECT_EQ(after[15], "семнадцатая");
    EXPECT_EQ(form->Log(15).ForeColor(), static_cast<toolkit::OleColor>(game::kRed));
    form->Dtext("восемнадцатая", game::kGreen);
    after = texts();
    EXPECT_EQ(after[15], "восемнадцатая");
    EXPECT_EQ(form->Log(15).ForeColor(), static_cast<toolkit::OleColor>(game::kGreen));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(after[i], full[i]) << i;
    expectBackdropBehindTheLines();
}

TEST_F(Log, ColourZeroIsWhiteAndBecomesWhiteInTheCallersVariable) {
    // col is a modifiable variable, so the write can store white, 16777215, back into it.
    game::Colour col = 0;
    form->Dtext("AI угрожает миру! Пора с ним разобраться!", col);
    EXPECT_EQ(col, 16777215);
    EXPECT_EQ(form->Log(0).ForeColor(), 16777215u);

    // Through the rules' view the colour is the caller's constant: it stays.
    const game::Colour zero = 0;
    // Through GameView the argument is a constant; the line is still drawn white while the
    // constant stays 0.
    static_cast<game::GameView&>(*form).Dtext("ХОД 1", zero);
    EXPECT_EQ(form->Log(1).ForeColor(), 16777215u);
}

TEST_F(Log, ClearingEmptiesEveryLineAndKeepsTheirColours) {
    form->Dtext("первая", game::kRed);
    form->Dtext("вторая", game::kGreen);
    // ZOrder(0) moves the backdrop out of first place, so the test can see that clearing does not
    // put it back.
    form->iBlack.ZOrder(0);
    form->Cleardtext();
    for (const std::string& text : texts())
        EXPECT_EQ(text, "");
    EXPECT_EQ(form->Log(0).ForeColor(), static_cast<toolkit::OleColor>(game::kRed));
    // Clearing leaves the backdrop alone.
    EXPECT_NE(form->form().lightweightControls().front(), &form->iBlack);

    form->Dtext("снова", game::kYellow);
    EXPECT_EQ(form->Log(0).Caption(), "снова");
    EXPECT_EQ(form->Log(0).ForeColor(), static_cast<toolkit::OleColor>(game::kYellow));
    expectBackdropBehindTheLines();
}

} // namespace
} // namespace window::test
