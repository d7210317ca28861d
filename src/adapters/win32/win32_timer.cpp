#include "adapters/win32/win32_timer.h"

#include <map>
#include <utility>

namespace brindlecot::win32 {
namespace {

// The waiting timers of this thread by the system's id, which is all the
// timer procedure is told.
std::map<UINT_PTR, Win32Timer*>& Waiting() {
    thread_local std::map<UINT_PTR, Win32Timer*> timers;
    return timers;
}

} // namespace

Win32Timer::~Win32Timer() {
    Stop();
}

// Setting the same timer again replaces it, its delay counted anew. A new
// id each time: an old one may be another timer's by now.
void Win32Timer::Start(std::chrono::milliseconds delay, std::function<void()> due) {
    Stop();
    id_ = SetTimer(nullptr, 0, static_cast<UINT>(delay.count()), &Win32Timer::Fire);
    if (id_ != 0) {
        Waiting()[id_] = this;
        due_ = std::move(due);
    }
}

void Win32Timer::Stop() {
    if (id_ != 0) {
        KillTimer(nullptr, id_);
        Waiting().erase(id_);
        id_ = 0;
    }
    due_ = nullptr;
}

// The call is taken first: it may start the timer again.
void CALLBACK Win32Timer::Fire(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const auto found = Waiting().find(id);
    if (found == Waiting().end()) {
        return;
    }
    Win32Timer& timer = *found->second;
    Waiting().erase(found);
    timer.id_ = 0;
    if (auto due = std::exchange(timer.due_, nullptr)) {
        due();
    }
}

} // namespace brindlecot::win32
