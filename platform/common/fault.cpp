/*
 * Keeps one process-wide table, made on first use, that maps each armed fault name to calls still
 * to let pass and refusals still to give. arm replaces any earlier arming of the name. refuses
 * spends the skips before the refusals and drops a counted arming once its last refusal is spent.
 * pending stays true for endless armings.
 */
#include "platform/common/fault.h"

#include <map>

namespace fault {
namespace {

struct Arming {
    int times; // < 0: every call
    int skip;
};

// std::less<> lets the table be searched with a string_view without a copy.
std::map<std::string, Arming, std::less<>>& table() {
    static std::map<std::string, Arming, std::less<>> armed;
    return armed;
}

} // namespace

void arm(std::string_view name, int times, int skip) {
    table().insert_or_assign(std::string(name), Arming{times, skip});
}

void clear(std::string_view name) {
    auto& armed = table();
    if (auto it = armed.find(name); it != armed.end()) armed.erase(it);
}

void clearAll() {
    table().clear();
}

bool refuses(std::string_view name) {
    auto& armed = table();
    if (armed.empty()) return false;
    auto it = armed.find(name);
    if (it == armed.end()) return false;
    Arming& a = it->second;
    if (a.skip > 0) {
        --a.skip;
        return false;
    }
    if (a.times < 0) return true;
    if (a.times == 0) return false;
    // A counted arming is erased on its last refusal: arm(n, 2, 1) passes one call, refuses two,
    // and then n is gone from the table.
    if (--a.times == 0) armed.erase(it);
    return true;
}

bool pending(std::string_view name) {
    auto& armed = table();
    auto it = armed.find(name);
    return it != armed.end() && it->second.times != 0;
}

} // namespace fault
