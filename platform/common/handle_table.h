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
#include <memory>
#include <new>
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

    // The new object's handle; none when the table is full or cannot grow
    // (memory ran out), and then the object is freed.
    HandleType add(std::unique_ptr<T> object) noexcept {
        if (!object) return HandleType{};
        std::uint32_t index;
        if (m_freeCount > kQuarantine || (m_freeCount > 0 && m_slots.size() >= kMaxSlots)) {
            index = popFree();
        } else if (m_slots.size() < kMaxSlots) {
            try {
                m_slots.emplace_back();
            } catch (const std::bad_alloc&) {
                return HandleType{};
            }
            index = static_cast<std::uint32_t>(m_slots.size() - 1);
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

    // Takes the object out of the table; the handle goes stale. Allocates
    // nothing, so that freeing never fails.
    std::unique_ptr<T> take(HandleType h) noexcept {
        Slot* s = const_cast<Slot*>(slot(h));
        if (!s) return nullptr;
        std::unique_ptr<T> out = std::move(s->object);
        s->generation = (s->generation + 1) & kGenerationMask;
        if (s->generation == 0) s->generation = 1;
        pushFree(indexOf(h));
        return out;
    }

    // Frees the object; false when the handle is stale or none.
    bool remove(HandleType h) noexcept { return take(h) != nullptr; }

    // The number of live objects.
    std::size_t size() const { return m_slots.size() - m_freeCount; }

  private:
    // 18 bits of index (a quarter of a million live objects) and 14 of generation.
    static constexpr std::uint32_t kIndexBits = 18;
    static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr std::uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;
    // Index + 1 is stored, so the last index value stays unused.
    static constexpr std::size_t kMaxSlots = kIndexMask;
    static constexpr std::size_t kQuarantine = 1024;
    static constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

    struct Slot {
        std::unique_ptr<T> object;
        std::uint32_t generation = 1;
        std::uint32_t nextFree = kNoSlot; // the queue of free slots runs through the slots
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

    // Free slots are reused oldest first.
    void pushFree(std::uint32_t index) {
        m_slots[index].nextFree = kNoSlot;
        if (m_freeTail == kNoSlot)
            m_freeHead = index;
        else
            m_slots[m_freeTail].nextFree = index;
        m_freeTail = index;
        ++m_freeCount;
    }
    std::uint32_t popFree() {
        std::uint32_t index = m_freeHead;
        m_freeHead = m_slots[index].nextFree;
        if (m_freeHead == kNoSlot) m_freeTail = kNoSlot;
        --m_freeCount;
        return index;
    }

    std::vector<Slot> m_slots;
    std::uint32_t m_freeHead = kNoSlot;
    std::uint32_t m_freeTail = kNoSlot;
    std::size_t m_freeCount = 0;
};

// Hands `object` (null when it could not be made) to `table` and its handle to
// `*out`: `done` once the table holds it, `noMemory` and no handle otherwise.
template <typename T, typename Tag, typename Result>
Result addObject(HandleTable<T, Tag>& table, std::unique_ptr<T> object, Handle<Tag>* out, Result done,
                 Result noMemory) noexcept {
    *out = object ? table.add(std::move(object)) : Handle<Tag>{};
    return *out ? done : noMemory;
}

} // namespace platform
