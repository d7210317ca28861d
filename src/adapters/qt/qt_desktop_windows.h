#pragma once

#include "ports/skinned_window.h"

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace brindlecot::qt {

// Who asks for a window to come forward, as a desktop that keeps programs
// from stealing the focus weighs it: on X, the source indication of
// _NET_ACTIVE_WINDOW and the X server time of the input that asked; on
// Wayland, the activation token the desktop handed out for the request.
struct Activation {
    enum class Source : std::uint32_t {
        Application = 1, // this program, for input it received at `time`
        User = 2,        // the user through another program (a launcher)
    };
    Source source = Source::Application;
    std::uint32_t time = 0; // 0: no input to name
    std::string token;      // empty: none was given
};

// What the program's windows may do differs between window systems: how
// one comes forward, how the program learns that it has the keyboard, and
// who places it. One implementation serves the whole program, chosen where
// the program is wired together: X11Windows (qt_x11_windows.h) or
// WaylandWindows (qt_wayland_windows.h).
class DesktopWindows {
public:
    virtual ~DesktopWindows() = default;

    // Gives a shown top-level window the keyboard, raised, as the request
    // asks (none: as Qt asks).
    virtual void Activate(QWidget& window, const std::optional<Activation>& activation) const = 0;
    // Whether the window has the keyboard now.
    virtual bool HasKeyboardFocus(const QWidget& window) const = 0;
    virtual WindowPlacing PlacedBy() const = 0;
    // Lets the desktop move the window with the pointer until the button
    // that is down comes up (for windows the desktop places).
    virtual void MoveWithPointer(QWidget& window) const = 0;
    // Sees that a top-level window the program has just shown reaches the
    // screen.
    virtual void SeeShown(QWidget& window) const = 0;
};

} // namespace brindlecot::qt
