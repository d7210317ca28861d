// How long a program takes to come forward with the keyboard when its
// hotkey, Ctrl+Alt+Space, is pressed: from the press sent through XTest to
// the FocusIn event of its window. A Linux tool for bench/summon_qt.sh,
// built by it with the system's compiler, Xlib and XTest.
//
//   summon_latency TITLE RUNS COMMAND [ARGUMENT...]
//
// It holds the display's system-tray selection, as a panel does, so that a
// console in tray mode hides into the tray. It starts the command, waits for
// its window titled TITLE to have the focus, and then RUNS times presses the
// hotkey to send the window away and again to summon it, timing the second.
// Prints each time in milliseconds, one a line, then ends the program.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kWaitLimitMs = 10000;
constexpr useconds_t kHoldUs = 150000;

double Milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

std::string Title(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && type == utf8) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return title;
}

// The window manager's client with this title, if it lists one.
Window ClientTitled(Display* display, const std::string& title) {
    const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 1024, False, XA_WINDOW,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        const auto* windows = reinterpret_cast<const Window*>(data);
        for (unsigned long i = 0; i < count && found == None; ++i) {
            if (Title(display, windows[i]) == title) {
                found = windows[i];
            }
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

bool HasFocus(Display* display, Window window) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus == window;
}

bool Shown(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// Handles events until `done` says so, asking it again after each event and
// each quiet moment; false after the wait limit.
bool WaitFor(Display* display, const std::function<bool(const XEvent*)>& done) {
    const double start = Milliseconds();
    if (done(nullptr)) {
        return true;
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (Milliseconds() - start < kWaitLimitMs) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (done(&event)) {
                return true;
            }
        }
        poll(&connection, 1, 20);
        if (done(nullptr)) {
            return true;
        }
    }
    return false;
}

// Takes the tray's selection and says so, as a panel's tray does.
void BecomeTray(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Window tray = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
    XSetSelectionOwner(display, selection, tray, CurrentTime);
    XEvent manager{};
    manager.xclient.type = ClientMessage;
    manager.xclient.window = root;
    manager.xclient.message_type = XInternAtom(display, "MANAGER", False);
    manager.xclient.format = 32;
    manager.xclient.data.l[0] = CurrentTime;
    manager.xclient.data.l[1] = static_cast<long>(selection);
    manager.xclient.data.l[2] = static_cast<long>(tray);
    XSendEvent(display, root, False, StructureNotifyMask, &manager);
    XSync(display, False);
}

class Hotkey {
public:
    explicit Hotkey(Display* display) : display_(display) {
        for (const KeySym key : {XK_Control_L, XK_Alt_L, XK_space}) {
            codes_.push_back(XKeysymToKeycode(display, key));
        }
    }
    // Presses the keys in order; returns the time the last press was sent.
    double Press() {
        double sent = 0;
        for (const KeyCode code : codes_) {
            sent = Milliseconds();
            XTestFakeKeyEvent(display_, code, True, CurrentTime);
            XFlush(display_);
        }
        return sent;
    }
    void Release() {
        for (auto code = codes_.rbegin(); code != codes_.rend(); ++code) {
            XTestFakeKeyEvent(display_, *code, False, CurrentTime);
        }
        XSync(display_, False);
    }

private:
    Display* display_;
    std::vector<KeyCode> codes_;
};

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

pid_t Launch(char** command) {
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    return pid;
}

int Fail(pid_t pid, const char* what) {
    std::fprintf(stderr, "summon_latency: %s\n", what);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: summon_latency TITLE RUNS COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const std::string title = argv[1];
    const int runs = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "summon_latency: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    BecomeTray(display);
    const pid_t pid = Launch(argv + 3);

    Window window = None;
    if (!WaitFor(display, [&](const XEvent*) {
            window = ClientTitled(display, title);
            return window != None && HasFocus(display, window);
        })) {
        return Fail(pid, "the window did not come up with the focus");
    }
    XSelectInput(display, window, FocusChangeMask | StructureNotifyMask);
    Hotkey hotkey(display);
    for (int run = 0; run < runs; ++run) {
        hotkey.Press();
        usleep(kHoldUs);
        hotkey.Release();
        if (!WaitFor(display, [&](const XEvent*) { return !HasFocus(display, window); })) {
            return Fail(pid, "the hotkey did not send the window away");
        }
        // Settled: whatever the window manager does after it is done.
        usleep(200000);
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
        const double pressed = hotkey.Press();
        double focused = 0;
        const bool summoned = WaitFor(display, [&](const XEvent* event) {
            if (event != nullptr && event->type == FocusIn && event->xfocus.window == window &&
                event->xfocus.detail != NotifyPointer) {
                focused = Milliseconds();
                return true;
            }
            return false;
        });
        usleep(kHoldUs);
        hotkey.Release();
        if (!summoned || !Shown(display, window)) {
            return Fail(pid, "the hotkey did not summon the window");
        }
        std::printf("%.2f\n", focused - pressed);
        std::fflush(stdout);
        usleep(100000);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
}
