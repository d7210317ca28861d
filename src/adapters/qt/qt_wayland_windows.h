#pragma once

#include "adapters/qt/qt_desktop_windows.h"

namespace brindlecot::qt {

// Windows of a native Wayland client: the compositor places them, takes no
// place from the program and tells it none, so a drag of the background
// asks the compositor to move the window (an interactive move), and a
// window comes forward with the activation token of the request
// (xdg-activation).
class WaylandWindows final : public DesktopWindows {
public:
    void Activate(QWidget& window, const std::optional<Activation>& activation) const override;
    bool HasKeyboardFocus(const QWidget& window) const override;
    WindowPlacing PlacedBy() const override { return WindowPlacing::Desktop; }
    void MoveWithPointer(QWidget& window) const override;
    // The compositor shows what a client shows.
    void SeeShown(QWidget&) const override {}
};

} // namespace brindlecot::qt
