/*
 * Plays a system tray on the test's X display through a connection of its own: the constructor
 * makes a 1×1 window, takes the tray selection with it and announces that on the root window, then
 * WaitForDockRequest reads this connection's events until a dock request comes.
 */
#include "app/stand_in_system_tray.h"

#include <X11/Xlib.h>

#include <stdexcept>

namespace brindlecot::test {

StandInSystemTray::StandInSystemTray(const LinuxDesktop& desktop)
    : x_(XOpenDisplay(desktop.DisplayName().c_str())) {
    if (x_ == nullptr) {
        throw std::runtime_error("the stand-in tray cannot reach " + desktop.DisplayName());
    }
    const Window root = DefaultRootWindow(x_);
    window_ = XCreateSimpleWindow(x_, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(x_, "_NET_SYSTEM_TRAY_S0", False);
    // Clients look up this selection's owner and send their dock requests to window_, so they
    // arrive on this connection.
    XSetSelectionOwner(x_, selection, window_, CurrentTime);
    XEvent manager{};
    manager.xclient.type = ClientMessage;
    manager.xclient.window = root;
    manager.xclient.message_type = XInternAtom(x_, "MANAGER", False);
    manager.xclient.format = 32;
    manager.xclient.data.l[0] = CurrentTime;
    manager.xclient.data.l[1] = static_cast<long>(selection);
    manager.xclient.data.l[2] = static_cast<long>(window_);
    // StructureNotifyMask on the root reaches those who watch for a new tray; XFlush sends it
    // before the test goes on.
    XSendEvent(x_, root, False, StructureNotifyMask, &manager);
    XFlush(x_);
}

StandInSystemTray::~StandInSystemTray() {
    XDestroyWindow(x_, window_);
    XCloseDisplay(x_);
}

bool StandInSystemTray::WaitForDockRequest() {
    const Atom opcode = XInternAtom(x_, "_NET_SYSTEM_TRAY_OPCODE", False);
    constexpr long kRequestDock = 0;
    return PollUntil([&] {
        while (XPending(x_) > 0) {
            XEvent event{};
            XNextEvent(x_, &event);
            // Other events are read and dropped; data.l[1] carries the opcode, 0 asking to dock.
            if (event.type == ClientMessage && event.xclient.message_type == opcode &&
                event.xclient.data.l[1] == kRequestDock) {
                return true;
            }
        }
        return false;
    });
}

} // namespace brindlecot::test
