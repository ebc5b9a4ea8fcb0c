#pragma once
// The program object: its event loop and pump, message boxes, its folder and
// its end.

#include "platform/toolkit/backend.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class Form;
class Timer;

// What End does besides stopping every event: the program exits the process
// at once; tests keep the process and only see the events stop.
enum class EndMode { StopEvents, ExitProcess };

class App {
  public:
    explicit App(Backend& backend, EndMode endMode = EndMode::StopEvents);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The program's title, shown on every message box.
    static constexpr std::string_view Title = "GRENDAX";

    // The folder of the executable, without a trailing separator: the
    // program's folder, where its data files lie (the one place that works
    // it out; the game's rules take the folder as an argument). The working
    // folder, ".", in the unlikely case that the system cannot tell.
    static std::string Path();

    // Shows the forms, raises their activation and hands every event to its
    // handler until the program ends (or, headless, until nothing can happen
    // any more).
    void Run();
    // Hands every pending event (input, due timers, repaints) to its handler
    // and returns; may be called from inside a handler. When it finds nothing
    // to do while a timer runs, it lets time pass until the next event or the
    // timer's deadline instead of spinning. False once the program has ended.
    bool DoEvents();
    // A modal message box with the text, an OK button, no icon and the title.
    void MsgBox(std::string_view prompt);
    // Ends the program at once: no further event of any kind. The process
    // exits with `exitStatus`, or (StopEvents) keeps it for exitStatus().
    void End(int exitStatus = 0);
    bool Ended() const { return m_ended; }
    int exitStatus() const { return m_exitStatus; }

    Backend& backend() { return m_backend; }
    std::uint64_t now() { return m_backend.now(); }

    // Toolkit internals.
    void addForm(Form* form);
    void removeForm(Form* form);
    void addTimer(Timer* timer);
    void removeTimer(Timer* timer);
    std::optional<std::uint64_t> nextDeadline() const;

  private:
    void dispatch(const InputEvent& event);
    bool fireDueTimers();
    void paint();

    Backend& m_backend;
    EndMode m_endMode;
    bool m_ended = false;
    int m_exitStatus = 0;
    std::vector<Form*> m_forms;
    std::vector<Timer*> m_timers;
};

} // namespace toolkit
