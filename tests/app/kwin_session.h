#pragma once

#include "app/child_process.h"
#include "support/temp_folder.h"

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot::test {

struct ScreenRect;

// A window as KWin sees it, X11 client or native Wayland client.
struct CompositorWindow {
    pid_t pid = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool keptAbove = false;
    bool active = false;
    int stacking = -1; // its place in the stacking order, from the bottom
    bool x11 = false;
    std::string caption;
};

// Pixels as the screen shows them, 0xRRGGBB, row after row.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// KWin's Wayland session, headless (its virtual back end), with XWayland for
// X clients, on a session bus of its own; stopped with everything it
// started when the object goes. What X cannot see or do there goes through
// the test tool kwin_tool: KWin's view of its windows, screenshots, input
// that reaches native Wayland clients, activation tokens.
class KWinSession {
public:
    // Its files (the run-time folder, KWin's settings) go in `folder`.
    explicit KWinSession(const TempFolder& folder);
    ~KWinSession();
    KWinSession(const KWinSession&) = delete;
    KWinSession& operator=(const KWinSession&) = delete;

    // XWayland's display (":N"), the Wayland socket's full path and the
    // session bus's address, for the programs the test starts.
    const std::string& XDisplay() const { return xDisplay_; }
    const std::string& WaylandDisplay() const { return waylandDisplay_; }
    const std::string& SessionBus() const { return sessionBus_; }
    bool Running() { return process_->Running(); }
    // What KWin wrote to its output.
    std::string Output() const;

    std::vector<CompositorWindow> Windows() const;
    // Activates the window of process `pid`, as a task bar does; false when
    // there is none.
    bool Activate(pid_t pid) const;
    Screenshot Shoot(const ScreenRect& area) const;
    // The left button pressed at (x1, y1), moved to (x2, y2) and released,
    // in screen pixels; reaches whatever window is there.
    void Drag(int x1, int y1, int x2, int y2) const;
    // Types ASCII text (letters, digits, space, "!#+-" and "\n" for Enter)
    // into the window that has the keyboard.
    void Type(std::string_view text) const;
    // A token such as a launcher gets when it starts a program.
    std::string ActivationToken() const;

private:
    // Runs the tool with the arguments; its output. Throws when it fails.
    std::string Tool(const std::vector<std::string>& arguments) const;

    const TempFolder& folder_;
    std::unique_ptr<ChildProcess> process_;
    std::string xDisplay_;
    std::string waylandDisplay_;
    std::string sessionBus_;
};

} // namespace brindlecot::test
