#pragma once
// An array of like controls sharing one name: elements by 16-bit index,
// created from element 0 at run time. Every element raises its events
// through the handlers of element 0, with its own index.

#include "platform/toolkit/control.h"

#include <cstdint>
#include <functional>
#include <map>

namespace toolkit {

class ControlArrayBase {
  public:
    virtual ~ControlArrayBase() = default;
};

template <typename T> class ControlArray : public ControlArrayBase {
  public:
    using Factory = std::function<T&(const T& zero, std::int16_t index)>;

    ControlArray(T& zero, Factory factory) : m_factory(std::move(factory)) {
        m_elements.emplace(zero.Index(), &zero);
    }

    // The element with `index`; it must exist (see contains).
    T& operator()(std::int16_t index) const { return *m_elements.at(index); }
    bool contains(std::int16_t index) const { return m_elements.count(index) != 0; }
    // Number of elements.
    std::int16_t Count() const { return static_cast<std::int16_t>(m_elements.size()); }
    std::int16_t LBound() const { return m_elements.begin()->first; }
    std::int16_t UBound() const { return m_elements.rbegin()->first; }

    // Creates element `index` from element 0: its size, look, picture, left
    // and top; its events run element 0's handlers. It starts hidden, in
    // front of its layer. An existing index gives the existing element.
    T& Load(std::int16_t index) {
        if (auto it = m_elements.find(index); it != m_elements.end()) return *it->second;
        T& element = m_factory((*this)(0), index);
        m_elements.emplace(index, &element);
        return element;
    }

  private:
    Factory m_factory;
    std::map<std::int16_t, T*> m_elements;
};

} // namespace toolkit
