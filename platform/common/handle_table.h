#pragma once
// A table of owned objects addressed by small typed handles.
//
// A handle packs a slot index and the slot's generation. Freeing an object
// bumps its slot's generation, so a handle kept after the free, or freed a
// second time, no longer matches and every lookup fails cleanly instead of
// touching freed memory. Handle value 0 is never issued and means "none".
//
// Handles must fit in 32 bits (the image control hands them to event handlers
// as 32-bit values), so the generation is short. To keep it from wrapping
// round quickly, a freed slot is reused only after a quarantine of other frees:
// a stale handle could name a new object only after 2^14 generations times the
// quarantine of 1024 frees, some sixteen million frees later.

#include <cstdint>
#include <deque>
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

    // The new object's handle; none when the table is full.
    HandleType add(std::unique_ptr<T> object) {
        std::uint32_t index;
        if (m_free.size() > kQuarantine || (!m_free.empty() && m_slots.size() >= kMaxSlots)) {
            index = m_free.front();
            m_free.pop_front();
        } else if (m_slots.size() < kMaxSlots) {
            index = static_cast<std::uint32_t>(m_slots.size());
            m_slots.push_back({});
        } else {
            return HandleType{};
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

    // The number of live objects.
    std::size_t size() const { return m_slots.size() - m_free.size(); }

  private:
    // 18 bits of index (a quarter of a million live objects) and 14 of generation.
    static constexpr std::uint32_t kIndexBits = 18;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;
    // Index + 1 is stored, so the last index value stays unused.
    static constexpr std::size_t kMaxSlots = kIndexMask;
    static constexpr std::size_t kQuarantine = 1024;

    struct Slot {
        std::unique_ptr<T> object;
        std::uint32_t generation = 1;
    };

    static std::uint32_t pack(std::uint32_t index, std::uint32_t generation) {
        return (index + 1) | (generation << kIndexBits);
    }
    static std::uint32_t indexOf(HandleType h) { return (h.value & kIndexMask) - 1; }

    const Slot* slot(HandleType h) const {
        if (!h || (h.value & kIndexMask) == 0) return nullptr;
        std::uint32_t index = indexOf(h);
        if (index >= m_slots.size()) return nullptr;
        const Slot& s = m_slots[index];
        if (!s.object || s.generation != (h.value >> kIndexBits)) return nullptr;
        return &s;
    }

    std::vector<Slot> m_slots;
    std::deque<std::uint32_t> m_free;
};

} // namespace platform
