#pragma once
// Making an object where running out of memory must become a failure value:
// no platform call lets an exception out.

#include <memory>
#include <new>
#include <utility>

namespace platform {

// The new object, or null when memory (for it or for what its constructor
// allocates) runs out.
template <typename T, typename... Args> std::unique_ptr<T> tryMakeUnique(Args&&... args) noexcept {
    try {
        return std::make_unique<T>(std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

template <typename T, typename... Args> std::shared_ptr<T> tryMakeShared(Args&&... args) noexcept {
    try {
        return std::make_shared<T>(std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace platform
