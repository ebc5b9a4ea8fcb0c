#pragma once
// A table of owned objects addressed by small typed handles.
//
// A handle packs a slot index and the slot's generation. Freeing an object
// bumps its slot's generation, so a handle kept after the free, or freed a
// second time, no longer matches and every lookup fails cleanly instead of
// touching freed memory. Handle value 0 is never issued and means "none".

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// `Tag` makes handles of different tables distinct types.
template <typename Tag> struct Handle {
    std::uint32_t value = 0;

    constexpr explicit operator bool() const { return value != 0; }
    friend constexpr bool operator==(Handle, Handle) = default;
};

template <typename T, typename Tag> class HandleTable {
  public:
    using HandleType = Handle<Tag>;

    HandleType add(std::unique_ptr<T> object) {
        std::uint32_t index;
        if (!m_free.empty()) {
            index = m_free.back();
            m_free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(m_slots.size());
            m_slots.push_back({});
        }
        Slot& s = m_slots[index];
        s.object = std::move(object);
        return HandleType{pack(index, s.generation)};
    }

    // The object a live handle names, or nullptr.
    T* get(HandleType h) const {
        const Slot* s = slot(h);
        return s ? s->object.get() : nullptr;
    }

    // Takes the object out of the table; the handle goes stale.
    std::unique_ptr<T> take(HandleType h) {
        Slot* s = const_cast<Slot*>(slot(h));
        if (!s) return nullptr;
        std::unique_ptr<T> out = std::move(s->object);
        s->generation = (s->generation + 1) & kGenerationMask;
        if (s->generation == 0) s->generation = 1;
        m_free.push_back(indexOf(h));
        return out;
    }

    // Frees the object; false when the handle is stale or none.
    bool remove(HandleType h) { return take(h) != nullptr; }

    std::size_t size() const { return m_slots.size() - m_free.size(); }

  private:
    // 20 bits of index (a million live objects) and 12 of generation.
    static constexpr std::uint32_t kIndexBits = 20;
    static constexpr std::uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;

    struct Slot {
        std::unique_ptr<T> object;
        std::uint32_t generation = 1;
    };

    static std::uint32_t pack(std::uint32_t index, std::uint32_t generation) {
        return ((index + 1) & ((1u << kIndexBits) - 1)) | (generation << kIndexBits);
    }
    static std::uint32_t indexOf(HandleType h) { return (h.value & ((1u << kIndexBits) - 1)) - 1; }

    const Slot* slot(HandleType h) const {
        if (!h) return nullptr;
        std::uint32_t index = indexOf(h);
        if (index >= m_slots.size()) return nullptr;
        const Slot& s = m_slots[index];
        if (!s.object || s.generation != (h.value >> kIndexBits)) return nullptr;
        return &s;
    }

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_free;
};

} // namespace platform
