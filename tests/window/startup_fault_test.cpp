// The start-up under refusals: each picture load, each control creation and
// each allocation that making the window and starting the game asks for is
// refused in turn, one run each. A run either starts the game, with the
// control whose picture was refused left empty as a missing file leaves it,
// or ends with one clear message and a non-zero status; none crashes, hangs
// or keeps an object of the graphics layers once the window is gone.
//
// The binary links the refusing allocator, so that fault::kAllocation
// reaches every operator new of the run.

#include "game/card_table.h"
#include "image_control/image_view.h"
#include "platform/common/fault.h"
#include "tests/game/invariants.h"
#include "tests/platform/live_objects.h"
#include "tests/under_sanitizer.h"
#include "tests/window/game_fixture.h"
#include "window/artwork.h"
#include "window/out_of_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <string>
#include <vector>

namespace window::test {
namespace {

// The ordinary build refuses every allocation in turn; under the sanitizers
// every third, to stay within half a minute.
constexpr int kAllocationStride = grendaxtest::kUnderSanitizer ? 3 : 1;
constexpr int kMostRuns = 100000;

// The names of the elements that hold a picture.
using Pictures = std::set<std::string>;

// What `all` holds and `some` lacks.
Pictures missingFrom(const Pictures& all, const Pictures& some) {
    Pictures missing;
    for (const std::string& name : all)
        if (!some.count(name)) missing.insert(name);
    return missing;
}

// What one start-up ended in.
struct Outcome {
    bool started = false; // the game in turn 1, the program still running
    std::string broken;   // what went wrong, empty when nothing did
    Pictures pictures;
    bool refusalReached = false;
};

// How the runs under a refusal must end.
enum class Ends { Started, WithTheMessage, EitherWay };

// A program folder with the shipped card table and a small picture for each
// file the window and its start-up load.
class StartupFaults : public testing::Test {
  protected:
    StartupFaults() {
        folder.write("card.csv", shippedCards());
        files = {artwork::kBackground, artwork::kDeck, artwork::kBackdrop};
        for (int k = 1; k <= game::kCardTotal; ++k)
            files.push_back("card/card" + std::to_string(k) + ".png");
        for (const ElementSpec& spec : elementTable())
            if (!spec.picture.empty()) files.emplace_back(spec.picture);
        for (const std::string& file : files)
            writePicture(file, solid(6, 4, 0xFF336699));
    }

    void writePicture(const std::string& name, const testpictures::Pixels& pixels) {
        std::filesystem::create_directories(std::filesystem::path(folder.path()) /
                                            name.substr(0, name.find('/')));
        std::vector<std::uint8_t> bytes = testpictures::encodePng(pixels);
        folder.write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // The elements that hold a picture, the window and its picture strips
    // among them.
    static Pictures picturesHeld(Form1& window) {
        Pictures held;
        auto note = [&held](const std::string& name, const toolkit::PictureRef& picture) {
            if (picture) held.insert(name);
        };
        note("Form1", window.form().Picture());
        note("PictureClip1", window.PictureClip1.Picture());
        note("PictureClip2", window.PictureClip2.Picture());
        for (toolkit::Control* control : allControls(window)) {
            const std::string name = control->Name() + "(" + std::to_string(control->Index()) + ")";
            if (auto* image = dynamic_cast<toolkit::Image*>(control)) note(name, image->Picture());
            if (auto* button = dynamic_cast<toolkit::CommandButton*>(control)) note(name, button->Picture());
            if (auto* host = dynamic_cast<toolkit::HostedControl*>(control))
                note(name, Form1::view(*host).Picture());
        }
        return held;
    }

    // What the window holds with every picture there, then with each file
    // missing in turn.
    struct Expected {
        Pictures clean;
        std::set<Pictures> oneFileMissing;

        // A refusal may leave one control without its picture, or all the
        // controls that show one file's picture, as if that file were missing.
        bool allows(const Pictures& held) const {
            if (oneFileMissing.count(held)) return true;
            return missingFrom(held, clean).empty() && missingFrom(clean, held).size() <= 1;
        }
    };
    Expected expectedPictures() {
        Expected expected;
        const Outcome clean = startOnce({}, 0);
        EXPECT_TRUE(clean.started && clean.broken.empty()) << clean.broken;
        expected.clean = clean.pictures;
        for (const std::string& file : files) {
            const std::string path = folder.path() + "/" + file;
            std::filesystem::rename(path, path + ".away");
            expected.oneFileMissing.insert(startOnce({}, 0).pictures);
            std::filesystem::rename(path + ".away", path);
        }
        return expected;
    }

    // Makes the window and starts the game as the program does, with
    // `fault` armed to refuse its call number `skip` + 1, then draws the
    // first frame and closes the window.
    Outcome startOnce(std::string_view fault, int skip) {
        Outcome out;
        headless::HeadlessBackend backend(1920, 1049);
        toolkit::App app(backend);
        game::RandomSource random(7);
        std::unique_ptr<Form1> form;
        testing::internal::CaptureStderr();
        if (!fault.empty()) fault::arm(fault, 1, skip);
        try {
            form = std::make_unique<Form1>(app, random, folder.path());
            form->form().show();
            app.DoEvents();
        } catch (const std::bad_alloc&) {
            // What main does around the window and the event loop.
            endOutOfMemory(app);
        } catch (const std::exception& e) {
            out.broken = std::string("an exception escaped: ") + e.what();
        }
        out.refusalReached = !fault.empty() && !fault::pending(fault);
        fault::clear(fault);
        const std::string err = testing::internal::GetCapturedStderr();

        const auto& boxes = backend.messageBoxes();
        if (out.broken.empty() && !app.Ended()) {
            out.started = true;
            if (!boxes.empty()) out.broken = "a message box while the game runs: " + boxes[0].text;
            const game::GameState& s = form->state();
            game::test::InvariantCheck invariants;
            if (s.MoveCount != 1 || s.DeckPos != 4)
                out.broken = "the game is not in turn 1";
            else if (!invariants.check(s, game::test::Phase::player))
                out.broken = invariants.broken();
            out.pictures = picturesHeld(*form);
        } else if (out.broken.empty()) {
            out.broken = endProblem(app, boxes, err);
        }
        form.reset();
        return out;
    }

    // What is wrong with an end: it must have a non-zero status and one box,
    // out of memory or an unreadable card table, whose text is also on
    // standard error.
    static std::string endProblem(const toolkit::App& app,
                                  const std::vector<headless::HeadlessBackend::MessageBoxRecord>& boxes,
                                  const std::string& err) {
        if (app.exitStatus() == 0) return "ended with status 0";
        if (boxes.size() != 1) return std::to_string(boxes.size()) + " message boxes at the end";
        const std::string& text = boxes[0].text;
        if (text != kOutOfMemoryText && text.find(game::kCardFile) == std::string::npos)
            return "an unclear message: " + text;
        if (err.find(text) == std::string::npos) return "the message is not on standard error: " + err;
        return {};
    }

    // Refuses the calls of `fault` one by one, every `stride`-th, until a
    // run no longer reaches a refusal; every run that reaches one must end
    // as `ends` says. Returns the runs made and how many of them started.
    struct Runs {
        int made = 0;
        int started = 0;
    };
    Runs refuseInTurn(std::string_view fault, int stride, Ends ends) {
        const Expected expected = expectedPictures();
        const platformtest::LiveObjects before = platformtest::liveObjects();
        Runs runs;
        for (int skip = 0; skip < kMostRuns; skip += stride) {
            const Outcome run = startOnce(fault, skip);
            ++runs.made;
            runs.started += run.started;
            EXPECT_TRUE(run.broken.empty()) << fault << " refused at call " << skip + 1 << ": " << run.broken;
            EXPECT_EQ(platformtest::liveObjects(), before)
                << fault << " refused at call " << skip + 1 << ": objects kept";
            if (run.refusalReached && ends != Ends::EitherWay) {
                EXPECT_EQ(run.started, ends == Ends::Started) << fault << " refused at call " << skip + 1;
            }
            EXPECT_TRUE(!run.started || expected.allows(run.pictures))
                << fault << " refused at call " << skip + 1 << ": pictures missing "
                << testing::PrintToString(missingFrom(expected.clean, run.pictures));
            if (!run.broken.empty() || !(platformtest::liveObjects() == before)) break;
            if (!run.refusalReached) {
                EXPECT_TRUE(run.started) << fault << ": a run past the last call does not start";
                return runs;
            }
        }
        return runs;
    }

    game::test::TempFolder folder;
    std::vector<std::string> files; // the pictures of the folder
};

TEST_F(StartupFaults, EachPictureLoadRefusedLeavesOnlyItsControlEmpty) {
    // The window's own artwork and the image controls' pictures.
    for (const char* load : {"toolkit.LoadPicture", "gdip.GdipLoadImageFromFile"}) {
        const Runs runs = refuseInTurn(load, 1, Ends::Started);
        EXPECT_GT(runs.made, 1) << load;
        RecordProperty(load, runs.made);
    }
}

TEST_F(StartupFaults, EachControlCreationRefusedEndsWithTheMessage) {
    const Runs runs = refuseInTurn("toolkit.CreateControl", 1, Ends::WithTheMessage);
    EXPECT_GT(runs.made, 1);
    RecordProperty("runs", runs.made);
}

TEST_F(StartupFaults, EachAllocationRefusedStartsTheGameOrEndsWithTheMessage) {
    // A refused allocation inside a picture's decoding empties that control,
    // one inside a platform call makes the call fail, any other ends the
    // program with the message.
    const Runs runs = refuseInTurn(fault::kAllocation, kAllocationStride, Ends::EitherWay);
    EXPECT_GT(runs.made, 1);
    RecordProperty("runs", runs.made);
    RecordProperty("started", runs.started);
}

// Memory running out in the middle of a game ends it, and its record is
// written first, as leaving would write it.
TEST_F(StartupFaults, MemoryRunningOutInATurnRecordsTheGameAndEnds) {
    headless::HeadlessBackend backend(1920, 1049);
    toolkit::App app(backend);
    game::RandomSource random(7);
    Form1 form(app, random, folder.path());
    form.form().show();
    app.DoEvents();
    ASSERT_EQ(form.state().MoveCount, 1);

    testing::internal::CaptureStderr();
    {
        fault::Scoped refuse(fault::kAllocation, 1);
        form.Command1.onClick(toolkit::kNoIndex);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(app.Ended());
    EXPECT_EQ(app.exitStatus(), kOutOfMemoryStatus);
    EXPECT_NE(err.find(kOutOfMemoryText), std::string::npos);
    std::ifstream record(folder.path() + "/output.csv", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(record), {}), " 0; 1\r\n");
}

TEST(OutOfMemory, TheProgramSaysSoAndExitsWithAFailure) {
    EXPECT_EXIT(
        {
            WindowRig rig(1920, 1049, toolkit::EndMode::ExitProcess);
            endOutOfMemory(rig.app);
        },
        testing::ExitedWithCode(kOutOfMemoryStatus), std::string("GRENDAX: ") + kOutOfMemoryText);
}

} // namespace
} // namespace window::test
