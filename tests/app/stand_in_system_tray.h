#pragma once

#include "app/linux_desktop.h"

namespace brindlecot::test {

// An X system tray, as a panel that starts late has one: it takes the
// selection _NET_SYSTEM_TRAY_S0, says so on the root window as a new tray
// does, and hears the windows that ask to be docked.
class StandInSystemTray {
public:
    explicit StandInSystemTray(const LinuxDesktop& desktop);
    ~StandInSystemTray();
    StandInSystemTray(const StandInSystemTray&) = delete;
    StandInSystemTray& operator=(const StandInSystemTray&) = delete;

    // Whether a window asks to be docked within the wait limit.
    bool WaitForDockRequest();

private:
    _XDisplay* x_;
    XWindow window_ = kNoWindow;
};

} // namespace brindlecot::test
