#include "platform/backend/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sdl {
namespace {

struct WindowCase {
    int w, h;
    int logicalW, logicalH;
    double scale;
};

class LogicalSizes : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LogicalSizes, TheDesignAreaAlwaysFitsTheLogicalFrame) {
    const WindowCase& c = GetParam();
    LogicalSize s = logicalSizeFor(c.w, c.h);
    EXPECT_EQ(s.width, c.logicalW);
    EXPECT_EQ(s.height, c.logicalH);
    EXPECT_NEAR(s.scale, c.scale, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Screens, LogicalSizes,
                         ::testing::Values(WindowCase{1920, 1049, 1920, 1049, 1.0},
                                           WindowCase{2560, 1400, 2560, 1400, 1.0},
                                           WindowCase{956, 1000, 1912, 2000, 0.5},
                                           WindowCase{1366, 768, 1912, 1075, 1366.0 / 1912},
                                           WindowCase{1280, 524, 2563, 1049, 524.0 / 1049}));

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

// Without a driver asked for, only the displays the environment names are
// tried, and a missing or unreachable one is said in one line.
TEST(SdlBackend, RefusesWithoutADisplayInOneLine) {
    struct DisplayCase {
        const char* display; // nullptr: not set
        const char* says;
    };
    for (DisplayCase c : {DisplayCase{nullptr, "no display"}, {":98765", "DISPLAY=:98765"}}) {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("WAYLAND_DISPLAY");
        if (c.display)
            setenv("DISPLAY", c.display, 1);
        else
            unsetenv("DISPLAY");
        ::testing::internal::CaptureStderr();
        auto backend = SdlBackend::open("GRENDAX");
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(backend, nullptr);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

} // namespace
} // namespace sdl
