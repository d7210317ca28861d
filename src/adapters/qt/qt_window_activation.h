#pragma once

#include <cstdint>
#include <optional>

class QWidget;

namespace brindlecot::qt {

// Who asks for a window to come forward, as a window manager that keeps
// programs from stealing the focus weighs it: the source indication of
// _NET_ACTIVE_WINDOW and the X server time of the input that asked.
struct Activation {
    enum class Source : std::uint32_t {
        Application = 1, // this program, for input it received at `time`
        User = 2,        // the user through another program (a launcher)
    };
    Source source = Source::Application;
    std::uint32_t time = 0; // 0: no input to name
};

// Gives a shown top-level window the keyboard, raised: with the request on
// an X display whose window manager takes _NET_ACTIVE_WINDOW; as Qt does
// everywhere else, and when there is no request.
void ActivateWindow(QWidget& window, const std::optional<Activation>& activation);

// Whether the window has the keyboard now. Qt learns that it lost it only a
// moment later, in case it comes straight back; X knows at once.
bool HasKeyboardFocus(const QWidget& window);

} // namespace brindlecot::qt
