#pragma once

#include "ports/running_console.h"

#include <windows.h>

namespace brindlecot::win32 {

// One console per user in a session: a mutex named for the user in the
// session's own namespace, which the console holds while it runs, and a
// registered message by which a second start hands its request over. The
// message's wParam is the request's code; the console answers with
// kHandOverTaken and acts once the sender has its answer.
class Win32Session final : public RunningConsole {
public:
    Win32Session();
    ~Win32Session() override;
    Win32Session(const Win32Session&) = delete;
    Win32Session& operator=(const Win32Session&) = delete;

    // Whether another process of this user in this session holds the mutex.
    bool AnotherConsoleRuns() const { return anotherRuns_; }

    // Finds the console's window, lets it take the foreground and waits at
    // most a second, in all, for its answer.
    bool HandOver(HandOverRequest request) override;

private:
    HANDLE mutex_ = nullptr;
    bool anotherRuns_ = false;
};

UINT HandOverMessage();
inline constexpr LRESULT kHandOverTaken = 0x7A6B6E;

} // namespace brindlecot::win32
