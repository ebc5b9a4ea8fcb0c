// Guards around three calls SDL 2.26's Wayland keyboard makes into
// libxkbcommon with what a keyboard that has only just come has not sent yet.
//
// The compositor sends each wl_keyboard its keymap, then the focus (with the
// keys held) and the modifiers with the active layout; SDL takes each as it
// comes, but assumes the first two have come before anything else:
//  - Until the first modifiers event its active layout is XKB_LAYOUT_INVALID,
//    and it asks xkb_keymap_key_get_syms_by_level for that layout when a
//    keyboard with a nameless layout (a virtual one, such as wtype's) enters
//    with a key held or presses one. libxkbcommon 1.5 wraps that layout, -1,
//    to the key's layout count instead of into range when the count divides
//    it (a one-layout keymap, as every virtual one is), and reads past the
//    key's layouts.
//  - Before the first keymap it has no state and no keymap, and a modifiers
//    event (sent with the focus to a keyboard made while the seat had none)
//    reaches xkb_state_update_mask with no state, then the layout change
//    xkb_keymap_key_for_each with no keymap; a keymap that fails to compile
//    leaves it without one too.
// A keyboard comes with the seat's keyboard capability, which comes and goes
// with the last keyboard: a virtual keyboard made for each few keys typed, a
// keyboard plugged in. Each call is passed on to libxkbcommon unchanged
// unless it is one of these, which it answers as for a keymap that has the
// key in its first layout (the layout a keyboard's state starts in) or as for
// no keymap at all: nothing changed, nothing to visit.
//
// SDL links libxkbcommon itself, so these definitions, in the executable,
// come before libxkbcommon's for SDL as well. Nothing of ours calls them:
// the library's link options keep this file in every program that links it.

#include <xkbcommon/xkbcommon.h>

#include <dlfcn.h>

namespace {

template <typename F> F real(const char* name) {
    // The definition after ours: libxkbcommon's. Every call SDL makes into
    // libxkbcommon is of its first versioned interface.
    void* symbol = dlvsym(RTLD_NEXT, name, "V_0.5.0");
    if (symbol == nullptr) symbol = dlsym(RTLD_NEXT, name);
    return reinterpret_cast<F>(symbol);
}

using GetSymsByLevel = int (*)(xkb_keymap*, xkb_keycode_t, xkb_layout_index_t, xkb_level_index_t,
                               const xkb_keysym_t**);
using UpdateMask = xkb_state_component (*)(xkb_state*, xkb_mod_mask_t, xkb_mod_mask_t, xkb_mod_mask_t,
                                           xkb_layout_index_t, xkb_layout_index_t, xkb_layout_index_t);
using KeyForEach = void (*)(xkb_keymap*, xkb_keymap_key_iter_t, void*);

} // namespace

extern "C" {

int xkb_keymap_key_get_syms_by_level(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t layout,
                                     xkb_level_index_t level, const xkb_keysym_t** syms) {
    static const GetSymsByLevel call = real<GetSymsByLevel>("xkb_keymap_key_get_syms_by_level");
    if (keymap == nullptr || call == nullptr) {
        *syms = nullptr;
        return 0;
    }
    if (layout >= xkb_keymap_num_layouts_for_key(keymap, key)) layout = 0;
    return call(keymap, key, layout, level, syms);
}

xkb_state_component xkb_state_update_mask(xkb_state* state, xkb_mod_mask_t depressedMods,
                                          xkb_mod_mask_t latchedMods, xkb_mod_mask_t lockedMods,
                                          xkb_layout_index_t depressedLayout,
                                          xkb_layout_index_t latchedLayout, xkb_layout_index_t lockedLayout) {
    static const UpdateMask call = real<UpdateMask>("xkb_state_update_mask");
    if (state == nullptr || call == nullptr) return static_cast<xkb_state_component>(0);
    return call(state, depressedMods, latchedMods, lockedMods, depressedLayout, latchedLayout, lockedLayout);
}

void xkb_keymap_key_for_each(xkb_keymap* keymap, xkb_keymap_key_iter_t iter, void* data) {
    static const KeyForEach call = real<KeyForEach>("xkb_keymap_key_for_each");
    if (keymap == nullptr || call == nullptr) return;
    call(keymap, iter, data);
}

} // extern "C"
