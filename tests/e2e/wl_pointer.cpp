// A pointer of the tests on a Wayland compositor, through its virtual-pointer
// protocol (wlroots): wl_pointer WIDTH HEIGHT, where WIDTH x HEIGHT is the
// size of the compositor's screen, reads one command a line from standard
// input and answers each with "ok" once the compositor has handled it:
//   move X Y    the pointer to the screen's pixel (X, Y)
//   down, up    the left button pressed, released
//   click X Y   a move there, then the left button pressed and released
// One pointer serves the whole run: a pointer device made and destroyed for
// each click would take the seat's pointer away from every client in
// between, and a click sent before a client has its pointer back is lost.

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr std::uint32_t kLeftButton = 0x110; // BTN_LEFT

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals->seat == nullptr)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

std::uint32_t g_time = 0;

void button(zwlr_virtual_pointer_v1* pointer, bool pressed) {
    zwlr_virtual_pointer_v1_button(pointer, ++g_time, kLeftButton,
                                   pressed ? WL_POINTER_BUTTON_STATE_PRESSED
                                           : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wl_pointer WIDTH HEIGHT (commands on standard input)\n");
        return 2;
    }
    std::uint32_t width = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    std::uint32_t height = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "wl_pointer: no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    if (globals.manager == nullptr) {
        std::fprintf(stderr, "wl_pointer: the compositor has no virtual pointers\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
    if (wl_display_roundtrip(display) < 0) return 1;
    std::cout << "ok" << std::endl;

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "move" || command == "click") {
            std::uint32_t x = 0, y = 0;
            words >> x >> y;
            zwlr_virtual_pointer_v1_motion_absolute(pointer, ++g_time, x, y, width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
            if (command == "click") {
                button(pointer, true);
                button(pointer, false);
            }
        } else if (command == "down" || command == "up") {
            button(pointer, command == "down");
        } else {
            std::fprintf(stderr, "wl_pointer: unknown command '%s'\n", command.c_str());
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) return 1;
        std::cout << "ok" << std::endl;
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
