#pragma once

#include <chrono>
#include <functional>

namespace brindlecot {

// A call made later, from the program's event loop (also while a modal
// window runs its own loop). Each timer holds at most one call.
class Timer {
public:
    virtual ~Timer() = default;

    // `due` runs once, `delay` from now. Starting again before then drops
    // the waiting call and counts the delay anew.
    virtual void Start(std::chrono::milliseconds delay, std::function<void()> due) = 0;
    // The waiting call, if any, never runs.
    virtual void Stop() = 0;
};

} // namespace brindlecot
