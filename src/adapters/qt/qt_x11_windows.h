#pragma once

#include "adapters/qt/qt_desktop_windows.h"

namespace brindlecot::qt {

// Windows on an X server, XWayland's included: the program places them and
// moves them itself while their background is dragged, asks the window
// manager to activate them (_NET_ACTIVE_WINDOW) and reads the keyboard's
// focus from the server. Without an X connection (Qt's offscreen platform)
// it does as Qt does.
class X11Windows final : public DesktopWindows {
public:
    void Activate(QWidget& window, const std::optional<Activation>& activation) const override;
    // Qt learns that a window lost the keyboard only a moment later, in
    // case it comes straight back; X knows at once.
    bool HasKeyboardFocus(const QWidget& window) const override;
    WindowPlacing PlacedBy() const override { return WindowPlacing::Program; }
    void MoveWithPointer(QWidget&) const override {}
    // Sends the request to map the window at once. A window manager that
    // is starting may drop it: the window is looked at a few times over the
    // next seconds, and mapped again while no window manager has taken it.
    void SeeShown(QWidget& window) const override;
};

} // namespace brindlecot::qt
