/*
 * Keeps a process-wide map from class name to factory, filled by RegisterControlClass and read by
 * the lookup and create calls. std::less<> lets string_view keys be looked up without building a
 * std::string.
 */
#include "platform/toolkit/hosting.h"

#include <map>

namespace toolkit {
namespace {

std::map<std::string, UserControlFactory, std::less<>>& registry() {
    static std::map<std::string, UserControlFactory, std::less<>> classes;
    return classes;
}

} // namespace

bool RegisterControlClass(std::string_view className, UserControlFactory factory) {
    if (className.empty() || !factory) return false;
    // Registering a name again replaces its factory.
    registry().insert_or_assign(std::string(className), std::move(factory));
    return true;
}

bool IsControlClassRegistered(std::string_view className) {
    return registry().count(className) != 0;
}

std::unique_ptr<UserControl> CreateControlInstance(std::string_view className) {
    auto it = registry().find(className);
    if (it == registry().end()) return nullptr;
    return it->second();
}

} // namespace toolkit
