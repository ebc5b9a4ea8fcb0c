#include "platform/backend/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sdl {
namespace {

struct WindowCase {
    int w, h;
    int designW, designH;
    int logicalW, logicalH;
    double scale;
};

class LogicalSizes : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LogicalSizes, TheDesignAreaAlwaysFitsTheLogicalFrame) {
    const WindowCase& c = GetParam();
    LogicalSize s = logicalSizeFor(c.w, c.h, c.designW, c.designH);
    EXPECT_EQ(s.width, c.logicalW);
    EXPECT_EQ(s.height, c.logicalH);
    EXPECT_NEAR(s.scale, c.scale, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LogicalSizes,
    ::testing::Values(WindowCase{1920, 1049, 1912, 1049, 1920, 1049, 1.0},
                      WindowCase{2560, 1400, 1912, 1049, 2560, 1400, 1.0},
                      WindowCase{956, 1000, 1912, 1049, 1912, 2000, 0.5},
                      WindowCase{1366, 768, 1912, 1049, 1912, 1075, 1366.0 / 1912},
                      WindowCase{1280, 524, 1912, 1049, 2563, 1049, 524.0 / 1049},
                      WindowCase{640, 480, 320, 200, 640, 480, 1.0},
                      WindowCase{640, 480, 1280, 960, 1280, 960, 0.5},
                      // Before a form hands its design over, pixels are shown as they are.
                      WindowCase{1280, 720, 0, 0, 1280, 720, 1.0}));

TEST(SdlBackend, RefusesTheDummyDriverWithAMessage) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::testing::internal::CaptureStderr();
    auto backend = SdlBackend::open("GRENDAX");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(err.find("'dummy'"), std::string::npos);
}

TEST(SdlBackend, RefusesTheOffscreenDriverWithAMessage) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::testing::internal::CaptureStderr();
    auto backend = SdlBackend::open("GRENDAX");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(backend, nullptr);
    EXPECT_FALSE(err.empty());
}

// Without a driver asked for and without a display, the program says so in
// one line before SDL tries anything. (A display that cannot be opened is
// tried by the end-to-end test: SDL's attempt keeps D-Bus allocations that
// the leak checker of this binary would report.)
TEST(SdlBackend, RefusesWithoutADisplayInOneLine) {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    ::testing::internal::CaptureStderr();
    auto backend = SdlBackend::open("GRENDAX");
    std::string err = ::testing::internal::GetCapturedStderr();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

} // namespace
} // namespace sdl
