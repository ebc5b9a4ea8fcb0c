// Answers a message box with Return and destroys it, as another client can
// at the same moment: the key is pressed and released through XTEST (it goes
// to the window with the keyboard focus, which the caller gives the box),
// and `delay` microseconds later the box is destroyed. Either may find the
// box already gone; neither counts as a failure here.
//
//   race_box <window id> <delay in microseconds>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

int ignore(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: race_box <window id> <delay in microseconds>\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const long delay = std::strtol(argv[2], nullptr, 10);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "race_box: cannot open the display\n");
        return 1;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "race_box: the server has no XTEST\n");
        return 1;
    }
    XSetErrorHandler(ignore);
    const KeyCode enter = XKeysymToKeycode(display, XK_Return);
    XTestFakeKeyEvent(display, enter, True, CurrentTime);
    XTestFakeKeyEvent(display, enter, False, CurrentTime);
    XFlush(display);
    if (delay > 0) usleep(static_cast<useconds_t>(delay));
    XDestroyWindow(display, window);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
