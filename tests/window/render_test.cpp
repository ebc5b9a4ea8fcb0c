// The window drawn on a headless screen as the start-up leaves it, once its
// dice have glided to their places, and the end screen over it. The
// screenshots are kept in the build tree for a person to look at.
//
// The real artwork is used when the build has generated it beside the
// executable; otherwise the test makes pictures of the same sizes.

#include "image_control/image_view.h"
#include "platform/toolkit/load_picture.h"
#include "tests/window/window_fixture.h"
#include "window/artwork.h"

#include <filesystem>
#include <set>
#include <vector>

namespace window::test {
namespace {

std::uint32_t rgbOf(toolkit::OleColor color) {
    return toolkit::toArgb(color) & 0xFFFFFF;
}

// A picture of `w` x `h` with a border of 3 pixels in `edge` around `fill`.
testpictures::Pixels framed(int w, int h, std::uint32_t fill, std::uint32_t edge) {
    return testpictures::make(
        w, h, [=](int x, int y) { return x < 3 || y < 3 || x >= w - 3 || y >= h - 3 ? edge : fill; });
}

// Six 40 x 40 die faces: a light square with v dark pips in a row.
testpictures::Pixels faces(std::uint32_t fill) {
    return testpictures::make(240, 40, [=](int x, int y) -> std::uint32_t {
        int v = x / 40 + 1, cx = x % 40;
        if (cx < 2 || cx >= 38 || y < 2 || y >= 38) return 0;
        bool pip = y >= 17 && y < 23 && cx >= 4 && (cx - 4) % 6 < 4 && (cx - 4) / 6 < v;
        return pip ? 0xFF101010 : fill;
    });
}

class Render : public WindowTest {
  protected:
    // The program folder: the build's own when its artwork is there.
    std::string programFolder() {
        std::string built = GRENDAX_RUNTIME_DIR;
        if (std::filesystem::exists(built + "/" + artwork::kBackground) &&
            std::filesystem::exists(built + "/" + artwork::kDeck))
            return built;
        writePicture(artwork::kBackground, testpictures::make(2160, 1080, [](int x, int y) -> std::uint32_t {
                         return ((x / 60 + y / 60) % 2) ? 0xFF28303C : 0xFF202830;
                     }));
        writePicture(artwork::kDieTemplate, framed(32, 32, 0xFFC0C0C0, 0xFF808080));
        writePicture(artwork::kLifeDice, faces(0xFFE0C040));
        writePicture(artwork::kPlayerDice, faces(0xFFF0F0F0));
        writePicture(artwork::kReroll, framed(40, 40, 0xFF00A0A0, 0xFF006060));
        writePicture(artwork::kPlus, framed(40, 40, 0xFFE0E000, 0xFF808000));
        writePicture(artwork::kMinus, framed(40, 40, 0xFFE0E000, 0xFF808000));
        writePicture(artwork::kShield, framed(146, 182, 0xFF406080, 0xFF90B0D0));
        writePicture(artwork::kLogAnchor, framed(125, 182, 0xFF803030, 0xFFD06060));
        writePicture(artwork::kBoardPiece, framed(250, 103, 0xFF505050, 0xFF909090));
        writePicture(artwork::kFinal, framed(450, 291, 0xFF202060, 0xFF6060C0));
        writePicture(artwork::kDeck, testpictures::cardLike(250, 388));
        writePicture(artwork::kBackdrop, solid(8, 8, 0xFF000000));
        for (int k = 1; k <= 16; ++k)
            writePicture("card/card" + std::to_string(k) + ".png", testpictures::cardLike(250, 388));
        // Shown, the window runs its start-up, which needs a card table.
        std::filesystem::copy_file(built + "/card.csv", folder.path() + "/card.csv");
        return folder.path();
    }

    // The window shown, which runs the start-up, and every die at rest: the
    // glide timer ticks until nothing moves any more.
    void openAndSettle(const std::string& programFolder) {
        form = std::make_unique<Form1>(app, random, programFolder);
        form->form().show();
        settle();
    }
    void settle() {
        for (int tick = 0; tick < 100; ++tick)
            app.DoEvents();
    }

    // The window's back colour and background picture alone, on a screen of
    // the same size.
    std::vector<std::uint32_t> backgroundAlone(const std::string& programFolder) {
        headless::HeadlessBackend plain(backend.width(), backend.height());
        toolkit::App plainApp(plain);
        toolkit::Form empty(plainApp);
        empty.BackColor(kWindowBackColor);
        empty.Picture(toolkit::LoadPicture(programFolder + "/" + artwork::kBackground));
        empty.show();
        plainApp.DoEvents();
        std::vector<std::uint32_t> out;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                out.push_back(plain.pixel(x, y));
        return out;
    }

    bool anyPixel(const toolkit::Rect& r, std::uint32_t rgb) const {
        for (int y = r.y; y < r.bottom(); ++y)
            for (int x = r.x; x < r.right(); ++x)
                if (backend.pixel(x, y) == rgb) return true;
        return false;
    }
};

TEST_F(Render, ShowsTheBoardAsAPlayerSeesItAtTheStart) {
    const std::string programFolder = this->programFolder();
    openAndSettle(programFolder);

    std::filesystem::create_directories(GRENDAX_SCREENSHOT_DIR);
    EXPECT_TRUE(backend.savePng(std::string(GRENDAX_SCREENSHOT_DIR) + "/window.png"));
    EXPECT_EQ(backend.caption(), "GRENDAX");

    // The deck picture where it is opaque.
    imgctl::ImageView& deck = Form1::view(form->IMG_Card(0));
    ASSERT_TRUE(deck.Picture());
    auto deckPixel = static_cast<std::uint32_t>(deck.PixelARGB(125, 194));
    ASSERT_EQ(deckPixel >> 24, 0xFFu);
    EXPECT_EQ(backend.pixel(20 + 125, 55 + 194), deckPixel & 0xFFFFFF);

    // The first log line in white, the turn button's face, the Mind counter's
    // face with its black figure.
    EXPECT_TRUE(anyPixel(form->Log(0).surfaceRect(), 0xFFFFFF));
    EXPECT_FALSE(anyPixel(form->Log(2).surfaceRect(), 0xFFFFFF));
    toolkit::Rect button = form->Command1.surfaceRect();
    EXPECT_EQ(backend.pixel(button.x + 8, button.y + 8), rgbOf(0x27E8FF));
    toolkit::Rect razum = form->LB_Razum.surfaceRect();
    EXPECT_EQ(backend.pixel(razum.x + 3, razum.y + 3), rgbOf(0x27E8FF));
    EXPECT_TRUE(anyPixel(razum, 0x000000));

    // Nothing but the table's elements is on the window.
    std::vector<toolkit::Control*> controls = allControls(*form);
    std::set<std::string_view> names;
    for (const ElementSpec& spec : elementTable())
        names.insert(spec.name);
    for (toolkit::Control* c : controls)
        EXPECT_TRUE(names.count(c->Name())) << c->Name();

    // Outside the shown elements the background shows, untouched.
    std::vector<toolkit::Rect> shown;
    for (toolkit::Control* c : controls)
        if (c->shown()) shown.push_back(c->surfaceRect());
    std::vector<std::uint32_t> alone = backgroundAlone(programFolder);
    int checked = 0;
    for (int y = 0; y < backend.height(); y += 7)
        for (int x = 0; x < backend.width(); x += 7) {
            bool covered = false;
            for (const toolkit::Rect& r : shown)
                covered = covered || r.contains(x, y);
            if (covered) continue;
            ++checked;
            ASSERT_EQ(backend.pixel(x, y), alone[static_cast<std::size_t>(y) * backend.width() + x])
                << x << ", " << y;
        }
    EXPECT_GT(checked, 10000);
}

TEST_F(Render, ShowsTheEndScreenOverTheBoard) {
    openAndSettle(programFolder());
    // As a won turn ends: the end screen, then the redraw that closes the
    // turn, which brings the modules and the dice back above the cover.
    form->state().MoveCount = 7;
    form->MsgEND("Вы разрушили ядро машины и победили!");
    form->ShowBoard();
    settle();
    std::filesystem::create_directories(GRENDAX_SCREENSHOT_DIR);
    EXPECT_TRUE(backend.savePng(std::string(GRENDAX_SCREENSHOT_DIR) + "/window_end.png"));

    // The exit button on its golden face inside the centred frame, the
    // closing text in white above it.
    toolkit::Rect exit = form->Command2.surfaceRect();
    toolkit::Rect frame = form->Fr_Final.surfaceRect();
    EXPECT_EQ(exit.x, frame.x + 135);
    EXPECT_EQ(backend.pixel(exit.x + 6, exit.y + 6), rgbOf(0x27E8FF));
    EXPECT_TRUE(anyPixel(form->LB_Final.surfaceRect(), 0xFFFFFF));
}

} // namespace
} // namespace window::test
