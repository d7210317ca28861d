// Starts a program and reports how long it took until a top-level window
// with the given title was mapped on the X display: an event-driven wait,
// so the figure has no polling interval in it. A Linux tool for
// bench/startup_win32.sh, built by it with the system's compiler and Xlib.
//
//   launch_until_mapped TITLE SECONDS COMMAND [ARGUMENT...]
//
// Prints "<milliseconds> <pid> <width>x<height>" and exits 0 once the window
// is mapped; prints "timeout <pid>" and exits 1 after SECONDS. The program
// keeps running either way: the caller measures it and ends it.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double Milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// The window's title as _NET_WM_NAME (UTF-8) or else WM_NAME gives it.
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
    char* name = nullptr;
    if (title.empty() && XFetchName(display, window, &name) != 0 && name != nullptr) {
        title = name;
        XFree(name);
    }
    // A window with no title (dmenu's) goes by its class.
    XClassHint hint{};
    if (title.empty() && XGetClassHint(display, window, &hint) != 0) {
        title = hint.res_class != nullptr ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return title;
}

bool IsShown(Display* display, Window window, XWindowAttributes& attributes) {
    return XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

// Windows that vanish while we look at them are no error of ours.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

pid_t Launch(char** command) {
    const pid_t pid = fork();
    if (pid == 0) {
        // Our output is the caller's result: the program's goes to our
        // error output, so that reading ours never waits for it to end.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    return pid;
}

// Whether this event shows the window we wait for, mapped and titled.
bool IsTheWindow(Display* display, const XEvent& event, const std::string& title,
                 XWindowAttributes& attributes) {
    Window window = None;
    if (event.type == MapNotify) {
        window = event.xmap.window;
        // Its title may come after the mapping.
        XSelectInput(display, window, PropertyChangeMask);
    } else if (event.type == PropertyNotify) {
        window = event.xproperty.window;
    } else {
        return false;
    }
    return Title(display, window) == title && IsShown(display, window, attributes);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: launch_until_mapped TITLE SECONDS COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const std::string title = argv[1];
    const double limit = std::atof(argv[2]) * 1000.0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "launch_until_mapped: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    // Listening before the launch: no mapping can slip past.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = Milliseconds();
    const pid_t pid = Launch(argv + 3);
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    XWindowAttributes attributes{};
    while (Milliseconds() - start < limit) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const double seen = Milliseconds();
            if (IsTheWindow(display, event, title, attributes)) {
                std::printf("%.1f %d %dx%d\n", seen - start, static_cast<int>(pid),
                            attributes.width, attributes.height);
                return 0;
            }
        }
        poll(&connection, 1, 50);
    }
    std::printf("timeout %d\n", static_cast<int>(pid));
    return 1;
}
