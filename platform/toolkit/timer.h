#pragma once
// A timer of the form: one event per interval while it runs, each deadline a
// whole interval after the one before, however late the event was raised;
// interval 0 never fires. Time is the toolkit's clock.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace toolkit {

class App;

class Timer {
  public:
    Timer(App& app, std::string name);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& Name() const { return m_name; }

    // Milliseconds; changing it restarts the count.
    std::uint32_t Interval() const { return m_interval; }
    void Interval(std::uint32_t value);
    // Enabling restarts the count; disabling stops it.
    bool Enabled() const { return m_enabled; }
    void Enabled(bool value);

    std::function<void()> onTimer;

    // Toolkit internals: when the next event is due, and firing it.
    std::optional<std::uint64_t> deadline() const;
    // Raises the event when due at `now`; true when it did. A timer whose
    // handler is still running (the handler pumps events) does not fire again.
    bool fireIfDue(std::uint64_t now);

  private:
    void restart();

    App& m_app;
    std::string m_name;
    std::uint32_t m_interval = 0;
    bool m_enabled = true;
    bool m_inHandler = false;
    std::uint64_t m_due = 0;
};

} // namespace toolkit
