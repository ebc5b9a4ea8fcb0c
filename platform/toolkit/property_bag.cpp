/*
 * Holds property values by key, storing only those that differ from their default.
 */
#include "platform/toolkit/hosting.h"

namespace toolkit {

PropertyValue PropertyBag::ReadProperty(std::string_view key, const PropertyValue& defaultValue) const {
    if (auto it = m_values.find(key); it != m_values.end()) return it->second;
    return defaultValue;
}

void PropertyBag::WriteProperty(std::string_view key, const PropertyValue& value,
                                const PropertyValue& defaultValue) {
    auto it = m_values.find(key);
    // Writing the default removes the key, so ReadProperty with the same default returns the same
    // value and the bag never holds default entries.
    if (value == defaultValue) {
        if (it != m_values.end()) m_values.erase(it);
        return;
    }
    if (it != m_values.end())
        it->second = value;
    else
        m_values.emplace(std::string(key), value);
}

} // namespace toolkit
