#include "platform/toolkit/timer.h"

#include "platform/toolkit/app.h"

namespace toolkit {

Timer::Timer(App& app, std::string name) : m_app(app), m_name(std::move(name)) {
    restart();
}

void Timer::restart() {
    m_due = m_app.now() + m_interval;
}

void Timer::Interval(std::uint32_t value) {
    m_interval = value;
    restart();
}

void Timer::Enabled(bool value) {
    m_enabled = value;
    if (value) restart();
}

std::optional<std::uint64_t> Timer::deadline() const {
    if (!m_enabled || m_interval == 0 || m_inHandler) return std::nullopt;
    return m_due;
}

bool Timer::fireIfDue(std::uint64_t now) {
    std::optional<std::uint64_t> due = deadline();
    if (!due || now < *due) return false;
    // The next deadline follows from the one that was due, so that a late
    // wake-up does not lengthen the period. A timer that fell a whole interval
    // behind (a long handler, a message box) makes up nothing: it fires this
    // once and counts again from now.
    m_due = *due + m_interval;
    if (m_due <= now) m_due = now + m_interval;
    if (!onTimer) return true;
    m_inHandler = true;
    onTimer();
    m_inHandler = false;
    return true;
}

} // namespace toolkit
