#include "platform/toolkit/app.h"

#include "platform/toolkit/form.h"
#include "platform/toolkit/timer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace toolkit {

App::App(Backend& backend, EndMode endMode) : m_backend(backend), m_endMode(endMode) {}

App::~App() = default;

std::string App::Path() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return ".";
    return exe.parent_path().string();
}

void App::addForm(Form* form) {
    m_forms.push_back(form);
}

void App::removeForm(Form* form) {
    std::erase(m_forms, form);
}

void App::addTimer(Timer* timer) {
    m_timers.push_back(timer);
}

void App::removeTimer(Timer* timer) {
    std::erase(m_timers, timer);
}

std::optional<std::uint64_t> App::nextDeadline() const {
    std::optional<std::uint64_t> next;
    for (const Timer* t : m_timers)
        if (auto d = t->deadline(); d && (!next || *d < *next)) next = d;
    return next;
}

void App::dispatch(const InputEvent& event) {
    for (Form* form : m_forms) {
        if (m_ended) return;
        if (event.kind == InputEvent::Kind::CloseRequest) {
            if (form->onCloseRequest) form->onCloseRequest();
            // The only window closes, and with it the program.
            End();
            return;
        }
        form->handleInput(event);
    }
}

bool App::fireDueTimers() {
    bool fired = false;
    std::uint64_t now = m_backend.now();
    // A handler may add or stop timers; walk a copy.
    std::vector<Timer*> timers = m_timers;
    for (Timer* t : timers) {
        if (m_ended) break;
        if (std::find(m_timers.begin(), m_timers.end(), t) == m_timers.end()) continue;
        fired = t->fireIfDue(now) || fired;
    }
    return fired;
}

void App::paint() {
    if (m_ended) return;
    for (Form* form : m_forms) {
        if (form->damage().empty()) continue;
        Region damaged = form->damage();
        form->paint(m_backend.surface());
        m_backend.present(damaged);
    }
}

bool App::DoEvents() {
    if (m_ended) return false;
    bool busy = false;
    InputEvent event;
    while (!m_ended && m_backend.poll(event)) {
        dispatch(event);
        busy = true;
    }
    if (!m_ended) busy = fireDueTimers() || busy;
    paint();
    if (!m_ended && !busy)
        if (auto deadline = nextDeadline()) m_backend.idle(*deadline);
    return !m_ended;
}

void App::Run() {
    for (Form* form : std::vector<Form*>(m_forms)) {
        if (m_ended) break;
        form->show();
    }
    while (!m_ended) {
        InputEvent event;
        while (!m_ended && m_backend.poll(event))
            dispatch(event);
        if (m_ended) break;
        fireDueTimers();
        paint();
        if (m_ended) break;
        WaitResult r = m_backend.wait(event, nextDeadline());
        if (r == WaitResult::Event)
            dispatch(event);
        else if (r == WaitResult::Idle)
            break;
    }
}

void App::MsgBox(std::string_view prompt) {
    if (m_ended) return;
    // What is already damaged shows before the box covers the window.
    paint();
    // While it is up only painting goes on: the window behind it is painted
    // again whole when its size changes, as the loop does on its own.
    m_backend.messageBox(Title, prompt, [this] {
        dispatch(InputEvent{InputEvent::Kind::Resized});
        paint();
    });
    // The box may have taken a release of the buttons held before it.
    for (Form* form : m_forms)
        form->cancelMouse();
}

void App::End(int exitStatus) {
    if (m_ended) return;
    m_ended = true;
    m_exitStatus = exitStatus;
    if (m_endMode == EndMode::ExitProcess) {
        std::fflush(nullptr);
        std::_Exit(exitStatus);
    }
}

} // namespace toolkit
