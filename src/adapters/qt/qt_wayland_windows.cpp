#include "adapters/qt/qt_wayland_windows.h"

#include <QWidget>
#include <QWindow>

namespace brindlecot::qt {
namespace {

constexpr char kTokenVariable[] = "XDG_ACTIVATION_TOKEN";

} // namespace

// Qt's Wayland platform asks for activation with the token in
// XDG_ACTIVATION_TOKEN, the variable through which a launcher hands one to
// a program it starts, and removes it once used. The request's token goes
// there for this one request, and never stays for the programs the console
// starts, even where the compositor offers no activation to use it.
void WaylandWindows::Activate(QWidget& window, const std::optional<Activation>& activation) const {
    window.raise();
    if (!activation || activation->token.empty()) {
        window.activateWindow();
        return;
    }
    qputenv(kTokenVariable, activation->token.c_str());
    window.activateWindow();
    qunsetenv(kTokenVariable);
}

bool WaylandWindows::HasKeyboardFocus(const QWidget& window) const {
    return window.isActiveWindow();
}

void WaylandWindows::MoveWithPointer(QWidget& window) const {
    if (QWindow* handle = window.windowHandle()) {
        handle->startSystemMove();
    }
}

} // namespace brindlecot::qt
