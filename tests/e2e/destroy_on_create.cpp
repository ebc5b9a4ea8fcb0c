// Destroys, as another client can, the next top-level windows that the
// client of a given window makes, each as soon as the server reports it made
// (its CreateNotify, "create"): the client that made it may not even have
// finished making it. With "map" each goes as soon as the server reports it
// mapped instead (its MapNotify, which comes on the root when no window
// manager redirects the map): the client may still be drawing it or waiting
// for it to show. Prints "ready" once it watches, a line for each window it
// destroys, and exits after the last one.
//
//   destroy_on_create <window id> [count [create|map]]   (1 and create by default)

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Freed {
    void operator()(void* p) const { std::free(p); }
};

} // namespace

int main(int argc, char** argv) {
    const bool onMap = argc == 4 && std::strcmp(argv[3], "map") == 0;
    if (argc < 2 || argc > 4 || (argc == 4 && !onMap && std::strcmp(argv[3], "create") != 0)) {
        std::fprintf(stderr, "usage: destroy_on_create <window id> [count [create|map]]\n");
        return 2;
    }
    const xcb_window_t window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const long count = argc >= 3 ? std::strtol(argv[2], nullptr, 10) : 1;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "destroy_on_create: cannot open the display\n");
        return 1;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screen);
    const xcb_window_t root = screen.data->root;
    // A client's resources share the bits outside the mask the server hands
    // to each client (the same for all of them).
    const std::uint32_t clientBits = window & ~setup->resource_id_mask;

    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::unique_ptr<xcb_generic_error_t, Freed> error(
        xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK,
                                                                           &events)));
    if (error) {
        std::fprintf(stderr, "destroy_on_create: cannot watch the root window\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);

    long destroyed = 0;
    while (destroyed < count) {
        std::unique_ptr<xcb_generic_event_t, Freed> event(xcb_wait_for_event(connection));
        if (!event) break;
        // A top-level window is a child of the root: made with the root as
        // its parent, or mapped with its MapNotify reported on the root.
        xcb_window_t target = XCB_NONE;
        const std::uint8_t type = event->response_type & 0x7f;
        if (!onMap && type == XCB_CREATE_NOTIFY) {
            const auto* made = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
            if (made->parent == root) target = made->window;
        } else if (onMap && type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (mapped->event == root) target = mapped->window;
        }
        if (target == XCB_NONE || (target & ~setup->resource_id_mask) != clientBits) continue;
        xcb_destroy_window(connection, target);
        xcb_flush(connection);
        ++destroyed;
        std::printf("destroyed 0x%x\n", target);
        std::fflush(stdout);
    }
    xcb_disconnect(connection);
    return destroyed == count ? 0 : 1;
}
