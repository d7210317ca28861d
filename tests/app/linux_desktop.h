#pragma once

#include "app/child_process.h"
#include "app/kwin_session.h"
#include "support/temp_folder.h"

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _XDisplay; // Xlib's Display

namespace brindlecot::test {

// X's identifiers as Xlib defines them, without including Xlib here: its
// macros (None, Bool, Status, ...) break other headers, GoogleTest's among
// them.
using XWindow = unsigned long;
using KeySymbol = unsigned long;
inline constexpr XWindow kNoWindow = 0;
using XAtom = unsigned long;

// How long a wait for something the desktop or the program should do soon
// may take before the test fails: long enough for a loaded machine, short
// enough that a hung wait fails the test instead of the test run.
inline constexpr std::chrono::milliseconds kWaitLimit{10000};
// A program's start, the slowest thing a test waits for: a cold start on a
// machine busy with builds has taken longer than kWaitLimit.
inline constexpr std::chrono::milliseconds kStartLimit{30000};

// Polls `done` every few milliseconds until it holds (true) or `limit` has
// passed (false).
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kWaitLimit);

// A window's place and size in pixels on the screen.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The ICCCM state a window manager gives a client window (Unmanaged: the
// window has no WM_STATE, as before it was ever managed).
enum class WmState { Unmanaged, Withdrawn, Normal, Iconic };

// How long a key is held and how long the hand rests before the next one.
// By default a key pressed on its own, as Enter is: its release comes well
// after the press has been handled.
struct KeyTiming {
    std::chrono::milliseconds hold{150};
    std::chrono::milliseconds gap{40};
};

// Letters typed in a run, as a quick hand types them.
inline constexpr KeyTiming kTyping{std::chrono::milliseconds(60), std::chrono::milliseconds(30)};

// Openbox on Xvfb; Xvfb alone; KWin's Wayland session (headless, see
// KWinSession), whose XWayland is the X display and KWin its window
// manager; or openbox caught in its start: it has taken the screen but waits
// to read its menus until the test lets it (FinishWindowManagerStart), as a
// busy disk at log-in holds it. Openbox drops the map requests that come
// meanwhile.
enum class WindowManager { Openbox, Nothing, KWin, OpenboxStarting };

// A desktop of the test's own: a virtual X display (Xvfb, on the first free
// display number) with a window manager on it, or KWin's Wayland session
// with XWayland, and a connection through which the test reads windows back
// and presses keys with XTest, as a hand does. Everything it started stops
// when it goes, also when a test fails.
class LinuxDesktop {
public:
    explicit LinuxDesktop(WindowManager manager = WindowManager::Openbox);
    ~LinuxDesktop();
    LinuxDesktop(const LinuxDesktop&) = delete;
    LinuxDesktop& operator=(const LinuxDesktop&) = delete;

    // ":N", for DISPLAY.
    const std::string& DisplayName() const { return displayName_; }
    _XDisplay* X() const { return display_; }
    // KWin's session, on a desktop that is one; nullptr on the others.
    KWinSession* Compositor() const { return kwin_.get(); }
    bool WindowManagerRunning();
    pid_t WindowManagerPid() const { return manager_ ? manager_->Pid() : -1; }
    // What the window manager wrote to its output.
    std::string WindowManagerOutput() const;
    // Lets openbox caught in its start (OpenboxStarting) go on.
    void FinishWindowManagerStart();
    XWindow Root() const;

    // --- Windows, as X and the window manager see them ---------------------

    // Client windows with this title (_NET_WM_NAME, else WM_NAME), mapped or
    // not, in stacking order from the bottom; only those of process `pid`
    // (by _NET_WM_PID) when it is not 0.
    std::vector<XWindow> WindowsNamed(std::string_view title, pid_t pid = 0) const;
    // Every window of process `pid` (by _NET_WM_PID), whatever its title.
    std::vector<XWindow> WindowsOf(pid_t pid) const;
    std::string TitleOf(XWindow window) const;
    // Viewable: mapped, and so are all its ancestors (its frame).
    bool IsOnScreen(XWindow window) const;
    WmState StateOf(XWindow window) const;
    // The atoms' names in _NET_WM_STATE, e.g. "_NET_WM_STATE_ABOVE".
    std::vector<std::string> NetWmState(XWindow window) const;
    // The atoms' names in _NET_WM_WINDOW_TYPE, the most wanted first.
    std::vector<std::string> WindowType(XWindow window) const;
    // The window WM_TRANSIENT_FOR names (kNoWindow: none).
    XWindow TransientFor(XWindow window) const;
    // _NET_ACTIVE_WINDOW of the root (kNoWindow when unset).
    XWindow ActiveWindow() const;
    // Whether the keyboard focus is on the window or inside it.
    bool HasFocus(XWindow window) const;
    ScreenRect GeometryOf(XWindow window) const;
    // Whether the point (window coordinates) is inside the window's shape.
    bool ShapeContains(XWindow window, int x, int y) const;
    // The rectangles of the window's shape, in window coordinates.
    std::vector<ScreenRect> ShapeOf(XWindow window) const;
    // What the screen shows where the window lies: 0x00RRGGBB, rows from
    // the top.
    std::vector<std::uint32_t> Screenshot(XWindow window) const;
    // The X resources programs read as they start (RESOURCE_MANAGER), as
    // xrdb sets them: "Xft.dpi:\t144\n".
    void SetResources(std::string_view resources);
    // Asks the window manager to activate the window, as a task bar does,
    // and waits until it has the focus; false if it never gets it.
    bool Activate(XWindow window);
    // Asks the window manager to minimise the window, as its title bar's
    // button does, and waits until it is iconic; false if it never is.
    bool Iconify(XWindow window);
    // Counts the times the window is mapped or unmapped from now on.
    void WatchMapping(XWindow window);
    int MappingChanges(XWindow window);
    // A window of the test's own, as another program's, white, 400 x 300
    // pixels at the top-left corner (where the console starts) unless
    // placed elsewhere: shown and activated.
    XWindow OpenWindow(std::string_view title, const ScreenRect& place = {0, 0, 400, 300});
    void CloseWindow(XWindow window);

    // --- Keys, through XTest ------------------------------------------------

    // A key by its keysym (XK_Return, XK_a, ...), pressed or released alone.
    void Press(KeySymbol key);
    void Release(KeySymbol key);
    // Press, hold, release.
    void Tap(KeySymbol key, KeyTiming timing = {});
    // Presses the keys in order, holds them, releases them in reverse
    // order: Ctrl+Alt+Space is {XK_Control_L, XK_Alt_L, XK_space}.
    void Chord(const std::vector<KeySymbol>& keys, KeyTiming timing = {});
    // Grabs a key with modifiers (X's state bits) on the root window through
    // the test's own connection, as another program that holds it does.
    void GrabKey(KeySymbol key, unsigned int modifiers);
    // Types UTF-8 text one character after the other, with Shift where the
    // keyboard needs it. A character the keyboard has no key for gets a
    // spare key of its own, as a keyboard layout of another country would
    // give it.
    void Type(std::string_view text, KeyTiming timing = kTyping);

    // --- The mouse, through XTest -----------------------------------------

    // Moves the pointer to a point of the window (window coordinates) and
    // clicks the left button there `count` times in a row.
    void Click(XWindow window, int x, int y, int count = 1);
    // Presses the left button at a point of the window, moves the pointer by
    // (dx, dy) in a few steps as a hand does, and lets go.
    void Drag(XWindow window, int x, int y, int dx, int dy);

    // --- The end --------------------------------------------------------------

    // Kills the X server, as a crash of it does: every client loses its
    // connection, the window manager too. Nothing of the desktop may be
    // asked after this.
    void KillServer();

private:
    struct KeyStroke {
        unsigned char code = 0;
        bool shifted = false;
    };

    void StartServer();
    void Connect();
    void StartWindowManager(WindowManager manager);
    XAtom Intern(const char* name) const;
    KeyStroke StrokeFor(KeySymbol key);
    unsigned char SpareKeyFor(KeySymbol key);
    void SendKey(unsigned char code, bool down);
    std::vector<unsigned long> Property(XWindow window, XAtom name, XAtom type) const;
    std::vector<std::string> AtomNames(XWindow window, const char* property) const;
    // Windows in stacking order from the bottom, for which `take` holds.
    std::vector<XWindow> WindowsWhere(const std::function<bool(XWindow)>& take) const;
    bool OwnedBy(XWindow window, pid_t pid) const;

    TempFolder folder_; // the server's and the window manager's files
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> manager_;
    std::unique_ptr<KWinSession> kwin_;
    std::string displayName_;
    _XDisplay* display_ = nullptr;
    std::map<KeySymbol, unsigned char> spareKeys_;
    std::map<XWindow, int> mappingChanges_;
};

} // namespace brindlecot::test
