/*
 * Drives an X display for end-to-end tests: either an Xvfb server started here (optionally with
 * openbox) or the XWayland display of a KWinSession. The test's own Xlib connection reads window
 * properties, the window tree, focus, geometry, shapes and pixels, and sends EWMH/ICCCM client
 * messages to the window manager. Input is faked with XTest; keysyms are turned into key codes,
 * with Shift when the symbol sits on the second level, and characters with no key get a spare key
 * code mapped on demand and cached in spareKeys_. Most requests end with XSync so the server has
 * handled them before the test checks or sleeps.
 */
#include "app/linux_desktop.h"

#include "base/file_bytes.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace brindlecot::test {
namespace {

constexpr auto kPoll = std::chrono::milliseconds(10);

// Windows come and go while the test looks at them: a request about one that
// has just gone fails, and the answer reads as "nothing there".
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// The display number Xvfb writes once it accepts connections.
std::string ReadDisplayNumber(int fd) {
    // Xvfb writes the number followed by a newline, so bytes are read one at a time until that
    // newline; each wait is bounded by what is left of kWaitLimit. Example: "1\n" gives "1", which
    // the caller makes ":1".
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (number.empty() || number.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        // A zero or negative remainder, or poll reporting a timeout or error, both end the wait
        // with an exception.
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            throw std::runtime_error("Xvfb did not start within the wait limit");
        }
        char c = 0;
        // A zero-byte read means every write end is closed, i.e. Xvfb has exited.
        if (read(fd, &c, 1) != 1) {
            throw std::runtime_error("Xvfb ended before it gave its display number");
        }
        number.push_back(c);
    }
    // Drops the newline that ended the loop.
    number.pop_back();
    return number;
}

// One code point of UTF-8 text from `at`, which it moves past it.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    // The lead byte alone gives the sequence length: below 0x80 one byte, below 0xE0 two, below
    // 0xF0 three, else four. Its payload bits are kept by shifting 0x3F right by the number of
    // continuation bytes, e.g. lead 0xE2 keeps its low four bits.
    const int more = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = more == 0 ? lead : lead & (0x3F >> more);
    // Each continuation byte adds six bits, stopping early at the end of the text. Example: 0xC4
    // 0x80 gives (0xC4 & 0x1F) << 6 | 0 = 0x100.
    for (int i = 0; i < more && at < text.size(); ++i) {
        code = (code << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return code;
}

// Latin-1 characters have their code as keysym; the rest of Unicode is
// 0x01000000 plus the code.
KeySym KeySymOf(char32_t code) {
    if ((code >= 0x20 && code < 0x7F) || (code >= 0xA0 && code <= 0xFF)) {
        return code;
    }
    // Example: code 0x100 gives keysym 0x01000100; a printable ASCII code such as 0x41 stays 0x41.
    return 0x01000000 | code;
}

} // namespace

bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is checked before any sleep, so one that already holds returns true at once;
    // after that it is retried every kPoll (10 ms) until the deadline passes.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

LinuxDesktop::LinuxDesktop(WindowManager manager) {
    // Set first, so that every later request on this connection, including those during start-up,
    // treats a vanished window as an empty answer instead of ending the test.
    XSetErrorHandler(IgnoreErrors);
    if (manager == WindowManager::KWin) {
        // Under KWin no Xvfb or openbox is started: the test connects to the XWayland display that
        // the session reports.
        kwin_ = std::make_unique<KWinSession>(folder_);
        displayName_ = kwin_->XDisplay();
        Connect();
        return;
    }
    StartServer();
    // WindowManager::Nothing leaves a bare Xvfb with no window manager.
    if (manager != WindowManager::Nothing) {
        StartWindowManager(manager);
    }
}

LinuxDesktop::~LinuxDesktop() {
    // The window manager goes before the test's connection, and the connection is closed before
    // the server is stopped, for the reason given at KillServer.
    manager_.reset();
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
    server_.reset();
    kwin_.reset();
}

bool LinuxDesktop::WindowManagerRunning() {
    // False when no window manager was started at all.
    return kwin_ ? kwin_->Running() : manager_ && manager_->Running();
}

void LinuxDesktop::StartServer() {
    int fds[2];
    // Xvfb's -displayfd writes the chosen display number to the given descriptor; the pipe lets
    // the test read it, and the write end is handed to Xvfb through inheritedFd.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe for Xvfb");
    }
    ProcessOptions options;
    options.argv = {
        ProgramOnPath("Xvfb"), "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
        "-nolisten",           "tcp"};
    options.outputFile = folder_.PathText("xvfb.log");
    options.inheritedFd = fds[1];
    try {
        server_ = std::make_unique<ChildProcess>(options);
        // The test's copy of the write end must be closed before reading, otherwise a read would
        // never see end-of-file if Xvfb exited without writing.
        close(fds[1]);
        displayName_ = ":" + ReadDisplayNumber(fds[0]);
    } catch (...) {
        close(fds[0]);
        throw;
    }
    close(fds[0]);
    Connect();
}

void LinuxDesktop::Connect() {
    display_ = XOpenDisplay(displayName_.c_str());
    if (display_ == nullptr) {
        throw std::runtime_error("cannot connect to the X server on " + displayName_);
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // Every input the test fakes goes through XTest, so a server without it is refused at once.
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        throw std::runtime_error("the X server has no XTest extension");
    }
}

// The window manager's own settings stay out of reach of the user's: it
// reads its defaults.
void LinuxDesktop::StartWindowManager(WindowManager manager) {
    if (manager == WindowManager::OpenboxStarting) {
        // Openbox opens its menu file after taking the screen: a pipe holds
        // it there until something writes to it.
        std::filesystem::create_directories(folder_.PathText("openbox"));
        // A FIFO in place of menu.xml makes openbox block when it opens the file, until
        // FinishWindowManagerStart writes to it.
        if (mkfifo(folder_.PathText("openbox/menu.xml").c_str(), 0600) != 0) {
            throw std::runtime_error("cannot make a pipe for openbox's menu");
        }
    }
    ProcessOptions options;
    options.argv = {ProgramOnPath("openbox"), "--sm-disable"};
    options.environment.Set("DISPLAY", displayName_);
    options.environment.Set("XDG_CONFIG_HOME", folder_.FolderText());
    // Keeps openbox off whatever session bus the test itself runs on.
    options.environment.Remove("DBUS_SESSION_BUS_ADDRESS");
    options.outputFile = folder_.PathText("openbox.log");
    manager_ = std::make_unique<ChildProcess>(options);
    // Openbox is taken as managing once it owns the WM_S0 selection and has set
    // _NET_SUPPORTING_WM_CHECK on the root window.
    const Atom selection = Intern("WM_S0");
    const Atom check = Intern("_NET_SUPPORTING_WM_CHECK");
    const bool managing = PollUntil([&] {
        return XGetSelectionOwner(display_, selection) != None &&
               !Property(Root(), check, XA_WINDOW).empty();
    });
    if (!managing) {
        throw std::runtime_error("openbox did not take the screen within the wait limit");
    }
}

void LinuxDesktop::FinishWindowManagerStart() {
    // Without the window manager waiting on the pipe, opening it fails.
    const int menu = open(folder_.PathText("openbox/menu.xml").c_str(), O_WRONLY | O_NONBLOCK);
    if (menu < 0) {
        throw std::runtime_error("openbox is not waiting for its menu");
    }
    // An empty menu is written in a single write, and closing the descriptor gives the reader
    // end-of-file so openbox can go on.
    constexpr std::string_view kMenu = "<openbox_menu xmlns=\"http://openbox.org/3.4/menu\"/>\n";
    const bool written =
        write(menu, kMenu.data(), kMenu.size()) == static_cast<ssize_t>(kMenu.size());
    close(menu);
    if (!written) {
        throw std::runtime_error("cannot write openbox's menu");
    }
}

std::string LinuxDesktop::WindowManagerOutput() const {
    if (kwin_) {
        return kwin_->Output();
    }
    // Under openbox the log file is read; an unreadable log gives an empty string.
    return ReadFileBytes(folder_.PathText("openbox.log")).value_or(std::string());
}

Window LinuxDesktop::Root() const {
    return DefaultRootWindow(display_);
}

Atom LinuxDesktop::Intern(const char* name) const {
    return XInternAtom(display_, name, False);
}

// Format-32 properties come back as longs, whatever their size on the wire.
std::vector<unsigned long> LinuxDesktop::Property(Window window, Atom name, Atom type) const {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // At most 1024 32-bit values are read. A missing property, a failed request (errors are
    // ignored) or a different type or format all give an empty vector.
    if (XGetWindowProperty(display_, window, name, 0, 1024, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        if (format == 32 && actualType == type) {
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            values.assign(longs, longs + count);
        }
        XFree(data);
    }
    return values;
}

std::string LinuxDesktop::TitleOf(Window window) const {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // _NET_WM_NAME in UTF-8 is preferred; when that request yields no data the legacy WM_NAME is
    // read through XFetchName. Both empty gives an empty title.
    if (XGetWindowProperty(display_, window, Intern("_NET_WM_NAME"), 0, 1024, False,
                           Intern("UTF8_STRING"), &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(display_, window, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

std::vector<Window> LinuxDesktop::WindowsWhere(const std::function<bool(Window)>& take) const {
    std::vector<Window> found;
    // Depth-first, each window before its children, starting with (and testing) the root itself.
    const std::function<void(Window)> visit = [&](Window window) {
        if (take(window)) {
            found.push_back(window);
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, window, &root, &parent, &children, &count) != 0) {
            // The children are copied before XFree so the recursion does not hold Xlib's buffer. A
            // window that vanished makes XQueryTree return zero and its subtree is skipped.
            const std::vector<Window> below(children, children + count);
            if (children != nullptr) {
                XFree(children);
            }
            for (const Window child : below) {
                visit(child);
            }
        }
    };
    visit(Root());
    return found;
}

bool LinuxDesktop::OwnedBy(Window window, pid_t pid) const {
    const std::vector<unsigned long> owner = Property(window, Intern("_NET_WM_PID"), XA_CARDINAL);
    // Only the first value of _NET_WM_PID is compared; a window without the property belongs to no
    // pid.
    return !owner.empty() && owner.front() == static_cast<unsigned long>(pid);
}

std::vector<Window> LinuxDesktop::WindowsNamed(std::string_view title, pid_t pid) const {
    return WindowsWhere([&](Window window) {
        // A pid of 0 matches windows of any owner, or of none.
        return TitleOf(window) == title && (pid == 0 || OwnedBy(window, pid));
    });
}

std::vector<Window> LinuxDesktop::WindowsOf(pid_t pid) const {
    return WindowsWhere([&](Window window) { return OwnedBy(window, pid); });
}

bool LinuxDesktop::IsOnScreen(Window window) const {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

WmState LinuxDesktop::StateOf(Window window) const {
    const Atom wmState = Intern("WM_STATE");
    // WM_STATE's type is the WM_STATE atom itself; window managers set it on the clients they
    // manage, so its absence reads as Unmanaged.
    const std::vector<unsigned long> state = Property(window, wmState, wmState);
    if (state.empty()) {
        return WmState::Unmanaged;
    }
    switch (state.front()) {
    case NormalState:
        return WmState::Normal;
    case IconicState:
        return WmState::Iconic;
    // Any other value, WithdrawnState included, reads as Withdrawn.
    default:
        return WmState::Withdrawn;
    }
}

std::vector<std::string> LinuxDesktop::NetWmState(Window window) const {
    return AtomNames(window, "_NET_WM_STATE");
}

std::vector<std::string> LinuxDesktop::WindowType(Window window) const {
    return AtomNames(window, "_NET_WM_WINDOW_TYPE");
}

std::vector<std::string> LinuxDesktop::AtomNames(Window window, const char* property) const {
    std::vector<std::string> names;
    for (const unsigned long atom : Property(window, Intern(property), XA_ATOM)) {
        // Atoms whose names cannot be fetched are dropped, so the list can be shorter than the
        // property.
        if (char* name = XGetAtomName(display_, atom); name != nullptr) {
            names.emplace_back(name);
            XFree(name);
        }
    }
    return names;
}

Window LinuxDesktop::TransientFor(Window window) const {
    Window owner = None;
    return XGetTransientForHint(display_, window, &owner) != 0 ? owner : None;
}

Window LinuxDesktop::ActiveWindow() const {
    const std::vector<unsigned long> active =
        Property(Root(), Intern("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    // None when no window manager publishes an active window.
    return active.empty() ? None : active.front();
}

bool LinuxDesktop::HasFocus(Window window) const {
    Window focus = None;
    int revert = 0;
    // The focus can also be None or PointerRoot, both of which mean no window.
    XGetInputFocus(display_, &focus, &revert);
    // The focus may sit on a window inside the client window.
    while (focus != None && focus != PointerRoot) {
        if (focus == window) {
            return true;
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, focus, &root, &parent, &children, &count) == 0) {
            return false;
        }
        if (children != nullptr) {
            XFree(children);
        }
        // Walks up through the ancestors but stops below the root: once the parent is the root the
        // walk ends, so the root never counts as the window.
        focus = parent == root ? None : parent;
    }
    return false;
}

ScreenRect LinuxDesktop::GeometryOf(Window window) const {
    Window root = None;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    // A window that is gone gives an all-zero rectangle.
    if (XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth) == 0) {
        return {};
    }
    Window child = None;
    // XGetGeometry's position is relative to the parent, which for a reparented client is its
    // frame; translating the origin to root coordinates gives the on-screen position.
    XTranslateCoordinates(display_, window, root, 0, 0, &x, &y, &child);
    return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

bool LinuxDesktop::ShapeContains(Window window, int x, int y) const {
    int count = 0;
    int ordering = 0;
    XRectangle* rectangles =
        XShapeGetRectangles(display_, window, ShapeBounding, &count, &ordering);
    bool inside = false;
    for (int i = 0; i < count && !inside; ++i) {
        const XRectangle& r = rectangles[i];
        // Coordinates are relative to the window's own origin, as the rectangles are; no
        // rectangles at all means outside.
        inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    }
    if (rectangles != nullptr) {
        XFree(rectangles);
    }
    return inside;
}

std::vector<ScreenRect> LinuxDesktop::ShapeOf(Window window) const {
    int count = 0;
    int ordering = 0;
    XRectangle* rectangles =
        XShapeGetRectangles(display_, window, ShapeBounding, &count, &ordering);
    std::vector<ScreenRect> shape;
    for (int i = 0; i < count; ++i) {
        const XRectangle& r = rectangles[i];
        shape.push_back({r.x, r.y, r.width, r.height});
    }
    if (rectangles != nullptr) {
        XFree(rectangles);
    }
    return shape;
}

// The pixels are read from the root at the window's screen rectangle, so whatever covers the
// window shows in the result. They come row after row, masked to 0xRRGGBB, and are empty when the
// read fails.
std::vector<std::uint32_t> LinuxDesktop::Screenshot(Window window) const {
    const ScreenRect place = GeometryOf(window);
    std::vector<std::uint32_t> pixels;
    XImage* image =
        XGetImage(display_, Root(), place.x, place.y, static_cast<unsigned>(place.width),
                  static_cast<unsigned>(place.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    for (int y = 0; y < place.height; ++y) {
        for (int x = 0; x < place.width; ++x) {
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        }
    }
    XDestroyImage(image);
    return pixels;
}

void LinuxDesktop::SetResources(std::string_view resources) {
    // Replaces the RESOURCE_MANAGER property on the root, which Xlib clients read as their X
    // resources when they connect; XSync makes sure it is set before a program is started.
    XChangeProperty(display_, Root(), Intern("RESOURCE_MANAGER"), XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(display_, False);
}

bool LinuxDesktop::Activate(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = Intern("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2; // from a pager or task bar: the user asked
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the root with the substructure masks, as EWMH asks, so the window manager acts on
    // it. The result is whether the window gains the focus within PollUntil's limit.
    XSendEvent(display_, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
    return PollUntil([&] { return HasFocus(window); });
}

bool LinuxDesktop::Iconify(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // The ICCCM request to iconify; success means the window manager set WM_STATE to Iconic within
    // the limit.
    event.xclient.message_type = Intern("WM_CHANGE_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = IconicState;
    XSendEvent(display_, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display_, False);
    return PollUntil([&] { return StateOf(window) == WmState::Iconic; });
}

void LinuxDesktop::WatchMapping(Window window) {
    XSelectInput(display_, window, StructureNotifyMask);
    XSync(display_, False);
    // Restarts the count: MappingChanges counts Map and Unmap events from here on.
    mappingChanges_[window] = 0;
}

int LinuxDesktop::MappingChanges(Window window) {
    // XSync first so that events the server has already sent are in the queue. Draining also
    // discards this window's other structure events.
    XSync(display_, False);
    XEvent event;
    while (XCheckWindowEvent(display_, window, StructureNotifyMask, &event)) {
        if (event.type == MapNotify || event.type == UnmapNotify) {
            ++mappingChanges_[window];
        }
    }
    return mappingChanges_[window];
}

Window LinuxDesktop::OpenWindow(std::string_view title, const ScreenRect& place) {
    const Window window =
        XCreateSimpleWindow(display_, Root(), place.x, place.y, static_cast<unsigned>(place.width),
                            static_cast<unsigned>(place.height), 0, 0, 0xFFFFFF);
    // Asked for where it is made, so that a window manager that places
    // windows itself keeps it there.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = place.x;
    hints.y = place.y;
    hints.width = place.width;
    hints.height = place.height;
    const std::string name(title);
    Xutf8SetWMProperties(display_, window, name.c_str(), name.c_str(), nullptr, 0, &hints, nullptr,
                         nullptr);
    XMapWindow(display_, window);
    XSync(display_, False);
    // Throws unless the window becomes viewable and then takes the focus, so callers get a focused
    // window.
    if (!PollUntil([&] { return IsOnScreen(window); }) || !Activate(window)) {
        throw std::runtime_error("the test's window did not come up with the focus");
    }
    return window;
}

void LinuxDesktop::CloseWindow(Window window) {
    XDestroyWindow(display_, window);
    XSync(display_, False);
}

void LinuxDesktop::Click(Window window, int x, int y, int count) {
    const ScreenRect place = GeometryOf(window);
    // (x, y) is relative to the window and becomes a screen point through GeometryOf; count
    // press-release pairs at the same point make a single, double or triple click.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), place.x + x, place.y + y, CurrentTime);
    for (int i = 0; i < count; ++i) {
        XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
        XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    }
    XSync(display_, False);
}

void LinuxDesktop::Drag(Window window, int x, int y, int dx, int dy) {
    constexpr int kSteps = 5;
    constexpr auto kRest = std::chrono::milliseconds(30);
    const ScreenRect place = GeometryOf(window);
    const int screen = DefaultScreen(display_);
    XTestFakeMotionEvent(display_, screen, place.x + x, place.y + y, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XSync(display_, False);
    for (int step = 1; step <= kSteps; ++step) {
        std::this_thread::sleep_for(kRest);
        // Five motions 30 ms apart, each a fraction of the way, with integer division. Example: dx
        // = 7 moves 1, 2, 4, 5 and 7 pixels from the start, and the last step always lands exactly
        // on the target.
        XTestFakeMotionEvent(display_, screen, place.x + x + dx * step / kSteps,
                             place.y + y + dy * step / kSteps, CurrentTime);
        XSync(display_, False);
    }
    std::this_thread::sleep_for(kRest);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XSync(display_, False);
}

// The test's own connection goes first: Xlib ends a program whose
// connection breaks.
void LinuxDesktop::KillServer() {
    XCloseDisplay(display_);
    display_ = nullptr;
    // SIGKILL gives Xvfb no chance to clean up; the wait makes sure it has ended before the test
    // goes on.
    kill(server_->Pid(), SIGKILL);
    server_->WaitForExit(kWaitLimit);
}

void LinuxDesktop::SendKey(KeyCode code, bool down) {
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    // Synced per key event so that the press and release reach the server in order before any
    // sleep between them.
    XSync(display_, False);
}

LinuxDesktop::KeyStroke LinuxDesktop::StrokeFor(KeySym key) {
    // Characters already given a spare key reuse it.
    if (const auto spare = spareKeys_.find(key); spare != spareKeys_.end()) {
        return {spare->second, false};
    }
    const KeyCode code = XKeysymToKeycode(display_, key);
    // Key code 0 means no key on the current map produces the symbol.
    if (code == 0) {
        return {SpareKeyFor(key), false};
    }
    if (XkbKeycodeToKeysym(display_, code, 0, 0) == key) {
        return {code, false};
    }
    // Level 0 is the unshifted symbol and level 1 the shifted one; a symbol found on neither level
    // is sent without Shift.
    return {code, XkbKeycodeToKeysym(display_, code, 0, 1) == key};
}

// A key code that has no symbols gets the character on both levels, so that
// Shift makes no difference to it.
KeyCode LinuxDesktop::SpareKeyFor(KeySym key) {
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display_, &first, &last);
    int perCode = 0;
    KeySym* map =
        XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &perCode);
    KeyCode spare = 0;
    // Searches from the highest key code down for one with no symbol at all.
    for (int code = last; code >= first && spare == 0; --code) {
        const KeySym* symbols = map + static_cast<std::ptrdiff_t>(code - first) * perCode;
        if (std::all_of(symbols, symbols + perCode, [](KeySym s) { return s == NoSymbol; })) {
            spare = static_cast<KeyCode>(code);
        }
    }
    XFree(map);
    if (spare == 0) {
        throw std::runtime_error("the keyboard has no spare key for a character");
    }
    KeySym both[2] = {key, key};
    // Maps the one key code with two symbols per code, both the character.
    XChangeKeyboardMapping(display_, spare, 2, both, 1);
    XSync(display_, False);
    // Cached so later strokes of the same character skip the search and the remapping.
    spareKeys_[key] = spare;
    return spare;
}

void LinuxDesktop::Press(KeySym key) {
    SendKey(StrokeFor(key).code, true);
}

void LinuxDesktop::Release(KeySym key) {
    SendKey(StrokeFor(key).code, false);
}

void LinuxDesktop::Tap(KeySym key, KeyTiming timing) {
    const KeyStroke stroke = StrokeFor(key);
    // Shift is held around the key only when the symbol sits on the shifted level.
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    if (stroke.shifted) {
        SendKey(shift, true);
    }
    SendKey(stroke.code, true);
    std::this_thread::sleep_for(timing.hold);
    SendKey(stroke.code, false);
    if (stroke.shifted) {
        SendKey(shift, false);
    }
    std::this_thread::sleep_for(timing.gap);
}

void LinuxDesktop::Chord(const std::vector<KeySym>& keys, KeyTiming timing) {
    std::vector<KeyCode> codes;
    for (const KeySym key : keys) {
        // Keys go down in the given order and come up in the reverse order; Shift is never added,
        // even for shifted symbols.
        codes.push_back(StrokeFor(key).code);
        SendKey(codes.back(), true);
    }
    std::this_thread::sleep_for(timing.hold);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        SendKey(*code, false);
    }
    std::this_thread::sleep_for(timing.gap);
}

void LinuxDesktop::GrabKey(KeySym key, unsigned int modifiers) {
    // A passive grab on the root for the key code that StrokeFor finds, with just the given
    // modifiers; Shift is not added for shifted symbols.
    XGrabKey(display_, StrokeFor(key).code, modifiers, Root(), False, GrabModeAsync, GrabModeAsync);
    XSync(display_, False);
}

void LinuxDesktop::Type(std::string_view text, KeyTiming timing) {
    std::size_t at = 0;
    while (at < text.size()) {
        // One Tap per code point, each with its own hold and gap; characters the keyboard lacks
        // get a spare key.
        Tap(KeySymOf(NextCodePoint(text, at)), timing);
    }
}

} // namespace brindlecot::test
