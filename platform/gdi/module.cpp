/*
 * Records which libraries have started, as normalised names in a process-wide set that
 * noteModuleLoaded fills and GetModuleHandleA queries, and wraps memmove for memory copies.
 */
#include "platform/gdi/module.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <set>
#include <string>

namespace gdi {

namespace {

// Lower case, without a ".dll" ending.
std::string moduleKey(std::string_view name) {
    std::string key(name);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    // The size > 4 test keeps a bare ".dll" as its own key; "GdiPlus.DLL" becomes "gdiplus".
    if (key.size() > 4 && key.ends_with(".dll")) key.resize(key.size() - 4);
    return key;
}

std::set<std::string>& loadedModules() {
    static std::set<std::string> loaded;
    return loaded;
}

} // namespace

HMODULE GetModuleHandleA(const char* name) {
    if (!name) return {};
    // The handle only has to be non-null; nothing takes it as an argument.
    try {
        // Building the key allocates a string, so running out of memory yields a null handle
        // instead of an exception.
        return loadedModules().contains(moduleKey(name)) ? HMODULE{1} : HMODULE{};
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool noteModuleLoaded(std::string_view name) {
    try {
        loadedModules().insert(moduleKey(name));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void RtlMoveMemory(void* destination, const void* source, std::size_t bytes) {
    // Skipping empty copies lets callers pass null pointers when there is nothing to move.
    if (bytes) std::memmove(destination, source, bytes);
}

} // namespace gdi
