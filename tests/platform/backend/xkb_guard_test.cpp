// The guards of SDL's Wayland keyboard calls into libxkbcommon
// (platform/backend/sdl/xkb_guard.cpp), which every program linking the
// backend carries, this test included.

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon.h>

#include <dlfcn.h>

#include <memory>

namespace {

// A keymap of one layout and one key, as a virtual keyboard sends one: its
// layout has no name.
constexpr const char* kOneKey = R"(xkb_keymap {
  xkb_keycodes "one" { minimum = 8; maximum = 255; <RTRN> = 36; };
  xkb_types "one" { type "ONE_LEVEL" { modifiers = none; level_name[Level1] = "Any"; }; };
  xkb_compatibility "one" { };
  xkb_symbols "one" { key <RTRN> { [ Return ] }; };
};)";

// Deleter that lets std::unique_ptr release the context with xkb_context_unref instead of delete.
struct ContextFree {
    void operator()(xkb_context* c) const { xkb_context_unref(c); }
};
// Deleter that lets std::unique_ptr release the keymap with xkb_keymap_unref instead of delete.
struct KeymapFree {
    void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
};

// Builds a fresh context and the one-key keymap for each test. The context is made without default
// include paths and without environment names, so the compile rests only on kOneKey and not on
// files or variables of the machine the test runs on.
class KeyboardGuard : public ::testing::Test {
  protected:
    void SetUp() override {
        m_context.reset(xkb_context_new(static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES |
                                                                       XKB_CONTEXT_NO_ENVIRONMENT_NAMES)));
        // A fatal failure in SetUp skips the test body, so no test below runs with a null context
        // or keymap.
        ASSERT_TRUE(m_context);
        m_keymap.reset(xkb_keymap_new_from_string(m_context.get(), kOneKey, XKB_KEYMAP_FORMAT_TEXT_V1,
                                                  XKB_KEYMAP_COMPILE_NO_FLAGS));
        ASSERT_TRUE(m_keymap);
    }
    // Members are destroyed in reverse order, so the keymap is released before the context it was
    // compiled in.
    std::unique_ptr<xkb_context, ContextFree> m_context;
    std::unique_ptr<xkb_keymap, KeymapFree> m_keymap;
};

// dlsym with RTLD_DEFAULT finds the first definition in the process's global lookup order.
// Equality with the address this test links against shows that a caller resolving these names at
// run time reaches the same definitions that the tests below call.
TEST_F(KeyboardGuard, GuardsAreTheDefinitionsTheProcessUses) {
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "xkb_keymap_key_get_syms_by_level"),
              reinterpret_cast<void*>(&xkb_keymap_key_get_syms_by_level));
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "xkb_state_update_mask"), reinterpret_cast<void*>(&xkb_state_update_mask));
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "xkb_keymap_key_for_each"),
              reinterpret_cast<void*>(&xkb_keymap_key_for_each));
}

// XKB_LAYOUT_INVALID is taken as layout 0, so keycode 36 at level 0 still gives its one keysym,
// Return.
TEST_F(KeyboardGuard, ALayoutNotYetToldIsTheFirst) {
    const xkb_keysym_t* syms = nullptr;
    ASSERT_EQ(xkb_keymap_key_get_syms_by_level(m_keymap.get(), 36, XKB_LAYOUT_INVALID, 0, &syms), 1);
    EXPECT_EQ(syms[0], static_cast<xkb_keysym_t>(XKB_KEY_Return));
}

TEST_F(KeyboardGuard, AValidLayoutIsPassedOn) {
    const xkb_keysym_t* syms = nullptr;
    ASSERT_EQ(xkb_keymap_key_get_syms_by_level(m_keymap.get(), 36, 0, 0, &syms), 1);
    EXPECT_EQ(syms[0], static_cast<xkb_keysym_t>(XKB_KEY_Return));
    // Keycode 37 has no key in this keymap, so there are no keysyms.
    EXPECT_EQ(xkb_keymap_key_get_syms_by_level(m_keymap.get(), 37, 0, 0, &syms), 0);
}

// A null keymap gives no keysyms, and the callback never runs. The same counter is then run over
// the real keymap, which shows that the zero comes from the null keymap and not from a callback
// that never counts.
TEST_F(KeyboardGuard, NoKeymapHasNoKeys) {
    const xkb_keysym_t* syms = nullptr;
    EXPECT_EQ(xkb_keymap_key_get_syms_by_level(nullptr, 36, 0, 0, &syms), 0);
    int visited = 0;
    xkb_keymap_key_for_each(
        nullptr, [](xkb_keymap*, xkb_keycode_t, void* n) { ++*static_cast<int*>(n); }, &visited);
    EXPECT_EQ(visited, 0);
    xkb_keymap_key_for_each(
        m_keymap.get(), [](xkb_keymap*, xkb_keycode_t, void* n) { ++*static_cast<int*>(n); }, &visited);
    EXPECT_GT(visited, 0);
}

// A null state reports no changed components. A new state updated with all-zero masks also reports
// none, because nothing differs from the state it starts with.
TEST_F(KeyboardGuard, NoStateChangesNothing) {
    EXPECT_EQ(xkb_state_update_mask(nullptr, 1, 0, 0, 0, 0, 0), 0);
    xkb_state* state = xkb_state_new(m_keymap.get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(xkb_state_update_mask(state, 0, 0, 0, 0, 0, 0), 0);
    xkb_state_unref(state);
}

} // namespace
