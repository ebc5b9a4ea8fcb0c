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
    // Events missed while the program was busy are not made up: the next one
    // is a whole interval after this one.
    m_due = now + m_interval;
    if (!onTimer) return true;
    m_inHandler = true;
    onTimer();
    m_inHandler = false;
    return true;
}

} // namespace toolkit
