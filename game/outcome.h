#pragma once
// A value or the reason there is none. The reason is a message for the
// player, written in Russian, because the start-up shows it as it is.

#include <string>
#include <utility>
#include <variant>

namespace game {

struct Failure {
    std::string message;
};

template <class T> class Outcome {
  public:
    Outcome(T value) : m_state(std::move(value)) {}
    Outcome(Failure failure) : m_state(std::move(failure)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<T>(m_state); }
    const T& value() const { return std::get<T>(m_state); }
    const std::string& error() const { return std::get<Failure>(m_state).message; }

  private:
    std::variant<T, Failure> m_state;
};

} // namespace game
