// The tests' hand and eye on a KWin Wayland session, for what X cannot see
// or do there: the compositor's own view of every window, screenshots as
// the screen shows them, input that reaches native Wayland clients, and an
// activation token as a launcher is given one. Each run does one thing and
// ends; DBUS_SESSION_BUS_ADDRESS and WAYLAND_DISPLAY name the session.
//
//   kwin_tool session FILE             writes the session's variables to FILE
//                                      and waits until KWin ends (the command
//                                      KWin starts, in a process group of its
//                                      own)
//   kwin_tool windows                  one line per window, see kWindowsScript
//   kwin_tool activate PID             activates the window of that process
//   kwin_tool screenshot X Y W H FILE  the area as a binary PPM image
//   kwin_tool drag X1 Y1 X2 Y2         the left button down at one point,
//                                      moved to the other and released there
//   kwin_tool type TEXT                keys pressed and released as a hand
//                                      does, on a US keyboard
//   kwin_tool token                    prints a new activation token

#include "fake-input-client-protocol.h"
#include "plasma-window-management-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QTemporaryFile>
#include <QTimer>

#include <wayland-client.h>

#include <linux/input-event-codes.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto kHold = 150ms; // a key or button held, as a hand holds it
constexpr auto kGap = 40ms;   // between one key and the next
constexpr auto kStep = 20ms;  // between the pointer's steps while dragging
constexpr int kDragSteps = 12;
constexpr int kReplyWaitMs = 10000;

int Fail(const char* what) {
    std::fprintf(stderr, "kwin_tool: %s\n", what);
    return 1;
}

// --- The compositor's D-Bus interfaces --------------------------------------

const QString kKWin = QStringLiteral("org.kde.KWin");

// Each window as a line of tab-separated fields: pid, x, y, width, height,
// kept above (1/0), active (1/0), place in the stacking order from the
// bottom, X11 client (1/0), caption. The script reports through the bus to
// the object this tool puts there.
constexpr char kWindowsScript[] = R"(
// KWin 6 lists the stacking order; KWin 5 gives each window its place.
var order = workspace.stackingOrder;
var lines = [];
var windows = workspace.clientList();
for (var i = 0; i < windows.length; ++i) {
    var w = windows[i];
    var g = w.frameGeometry;
    lines.push([w.pid, Math.round(g.x), Math.round(g.y), Math.round(g.width), Math.round(g.height),
                w.keepAbove ? 1 : 0, w.active ? 1 : 0, order ? order.indexOf(w) : w.stackingOrder,
                w.windowId > 0 ? 1 : 0, w.caption].join("\t"));
}
callDBus("%1", "/", "org.brindlecot.KWinTool", "Report", lines.join("\n"));
)";

constexpr char kActivateScript[] = R"(
var windows = workspace.clientList();
var found = 0;
for (var i = 0; i < windows.length; ++i) {
    if (windows[i].pid == %2 && !windows[i].transient) {
        workspace.activeClient = windows[i];
        found = 1;
        break;
    }
}
callDBus("%1", "/", "org.brindlecot.KWinTool", "Report", "" + found);
)";

// Receives what a script reports.
class Listener final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.brindlecot.KWinTool")

public:
    std::optional<QString> report;

public slots:
    void Report(const QString& text) {
        report = text;
        QCoreApplication::quit();
    }
};

// Runs the script in KWin and returns what it reported.
std::optional<QString> RunScript(const QString& body) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    Listener listener;
    if (!bus.registerObject(QStringLiteral("/"), &listener, QDBusConnection::ExportAllSlots)) {
        return std::nullopt;
    }
    QTemporaryFile file(QStringLiteral("kwin-tool-XXXXXX.js"));
    if (!file.open()) {
        return std::nullopt;
    }
    file.write(body.arg(bus.baseService()).toUtf8());
    file.close();
    const QString plugin = QStringLiteral("brindlecot-") + QString::number(getpid());
    QDBusInterface scripting(kKWin, QStringLiteral("/Scripting"),
                             QStringLiteral("org.kde.kwin.Scripting"), bus);
    const QDBusReply<int> id =
        scripting.call(QStringLiteral("loadScript"), file.fileName(), plugin);
    if (!id.isValid()) {
        std::fprintf(stderr, "%s\n", qPrintable(id.error().message()));
        return std::nullopt;
    }
    // KWin 5 puts a loaded script at "/<id>", KWin 6 at "/Scripting/Script<id>".
    const QString number = QString::number(id.value());
    for (const QString& path :
         {QLatin1Char('/') + number, QStringLiteral("/Scripting/Script") + number}) {
        QDBusInterface script(kKWin, path, QStringLiteral("org.kde.kwin.Script"), bus);
        if (script.call(QStringLiteral("run")).type() == QDBusMessage::ReplyMessage) {
            break;
        }
    }
    QTimer::singleShot(kReplyWaitMs, [] { QCoreApplication::exit(1); });
    QCoreApplication::exec();
    scripting.call(QStringLiteral("unloadScript"), plugin);
    return listener.report;
}

int Windows() {
    const std::optional<QString> report = RunScript(QString::fromLatin1(kWindowsScript));
    if (!report) {
        return Fail("KWin ran no script");
    }
    std::printf("%s\n", qPrintable(*report));
    return 0;
}

int Activate(const char* pid) {
    const std::optional<QString> report =
        RunScript(QString::fromLatin1(kActivateScript).replace(QStringLiteral("%2"), pid));
    return report == QStringLiteral("1") ? 0 : Fail("no such window to activate");
}

// KWin's ScreenShot2 answers with the image's size and format, then writes
// its pixels into the pipe it was given.
int Screenshot(int x, int y, int width, int height, const char* path) {
    int fds[2];
    if (pipe(fds) != 0) {
        return Fail("no pipe");
    }
    QDBusInterface shots(kKWin, QStringLiteral("/org/kde/KWin/ScreenShot2"),
                         QStringLiteral("org.kde.KWin.ScreenShot2"));
    const QDBusReply<QVariantMap> reply = shots.call(
        QStringLiteral("CaptureArea"), x, y, static_cast<uint>(width), static_cast<uint>(height),
        QVariantMap{}, QVariant::fromValue(QDBusUnixFileDescriptor(fds[1])));
    close(fds[1]);
    if (!reply.isValid()) {
        close(fds[0]);
        return Fail(qPrintable(reply.error().message()));
    }
    const QVariantMap shot = reply.value();
    const int w = shot.value(QStringLiteral("width")).toInt();
    const int h = shot.value(QStringLiteral("height")).toInt();
    const int stride = shot.value(QStringLiteral("stride")).toInt();
    const auto size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(h);
    std::string data;
    char buffer[1 << 16];
    while (data.size() < size) {
        pollfd ready{fds[0], POLLIN, 0};
        const ssize_t got =
            poll(&ready, 1, kReplyWaitMs) > 0 ? read(fds[0], buffer, sizeof buffer) : 0;
        if (got <= 0) {
            break;
        }
        data.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    if (w <= 0 || h <= 0 || data.size() < size) {
        return Fail("the screenshot is short");
    }
    // 32-bit pixels, blue first (QImage's RGB32 and ARGB32 formats).
    std::string ppm = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const char* pixel = data.data() + row * stride + column * 4;
            ppm += pixel[2];
            ppm += pixel[1];
            ppm += pixel[0];
        }
    }
    QFile out(QString::fromLocal8Bit(path));
    return out.open(QIODevice::WriteOnly) &&
                   out.write(ppm.data(), static_cast<qint64>(ppm.size())) ==
                       static_cast<qint64>(ppm.size())
               ? 0
               : Fail("cannot write the image");
}

// --- Wayland ----------------------------------------------------------------

struct Wayland {
    wl_display* display = nullptr;
    org_kde_kwin_fake_input* fakeInput = nullptr;
    xdg_activation_v1* activation = nullptr;
    org_kde_plasma_window_management* management = nullptr;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
    auto& wayland = *static_cast<Wayland*>(data);
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
        wayland.fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
    } else if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
        wayland.activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    } else if (std::strcmp(interface, org_kde_plasma_window_management_interface.name) == 0) {
        // Bound as a panel binds it: KWin gives such clients activation
        // tokens while another window is active, as it does Plasma's.
        wayland.management = static_cast<org_kde_plasma_window_management*>(
            wl_registry_bind(registry, name, &org_kde_plasma_window_management_interface, 1));
    }
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistry{Global, GlobalRemoved};

std::optional<Wayland> Connect() {
    Wayland wayland;
    wayland.display = wl_display_connect(nullptr);
    if (wayland.display == nullptr) {
        return std::nullopt;
    }
    wl_registry* registry = wl_display_get_registry(wayland.display);
    wl_registry_add_listener(registry, &kRegistry, &wayland);
    wl_display_roundtrip(wayland.display);
    return wayland;
}

void Sync(const Wayland& wayland, std::chrono::milliseconds pause) {
    wl_display_roundtrip(wayland.display);
    std::this_thread::sleep_for(pause);
}

std::optional<Wayland> FakeInput() {
    std::optional<Wayland> wayland = Connect();
    if (!wayland || wayland->fakeInput == nullptr) {
        return std::nullopt;
    }
    org_kde_kwin_fake_input_authenticate(wayland->fakeInput, "Brindlecot's tests",
                                         "to press keys and the pointer as a hand does");
    return wayland;
}

void MoveTo(const Wayland& wayland, double x, double y) {
    org_kde_kwin_fake_input_pointer_motion_absolute(wayland.fakeInput, wl_fixed_from_double(x),
                                                    wl_fixed_from_double(y));
}

int Drag(double x1, double y1, double x2, double y2) {
    const std::optional<Wayland> wayland = FakeInput();
    if (!wayland) {
        return Fail("the compositor offers no fake input");
    }
    MoveTo(*wayland, x1, y1);
    Sync(*wayland, kGap);
    org_kde_kwin_fake_input_button(wayland->fakeInput, BTN_LEFT, 1);
    Sync(*wayland, kGap);
    for (int step = 1; step <= kDragSteps; ++step) {
        MoveTo(*wayland, x1 + (x2 - x1) * step / kDragSteps, y1 + (y2 - y1) * step / kDragSteps);
        Sync(*wayland, kStep);
    }
    org_kde_kwin_fake_input_button(wayland->fakeInput, BTN_LEFT, 0);
    Sync(*wayland, kGap);
    wl_display_disconnect(wayland->display);
    return 0;
}

struct Stroke {
    int key = 0;
    bool shifted = false;
};

// The evdev code of a character on a US keyboard.
std::optional<Stroke> StrokeFor(char c) {
    static const char* const rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const int firsts[] = {KEY_1, KEY_Q, KEY_A, KEY_Z};
    static const char shiftedDigits[] = "!@#$%^&*()";
    for (int row = 0; row < 4; ++row) {
        if (const char* at = std::strchr(rows[row], c); at != nullptr && c != '\0') {
            return Stroke{firsts[row] + static_cast<int>(at - rows[row]), false};
        }
        const char small = static_cast<char>(c - 'A' + 'a');
        if (const char* at = std::strchr(rows[row], small); c >= 'A' && c <= 'Z' && at != nullptr) {
            return Stroke{firsts[row] + static_cast<int>(at - rows[row]), true};
        }
    }
    if (const char* at = std::strchr(shiftedDigits, c); at != nullptr && c != '\0') {
        return Stroke{KEY_1 + static_cast<int>(at - shiftedDigits), true};
    }
    switch (c) {
    case ' ':
        return Stroke{KEY_SPACE, false};
    case '\n':
        return Stroke{KEY_ENTER, false};
    case '+':
        return Stroke{KEY_EQUAL, true};
    case '-':
        return Stroke{KEY_MINUS, false};
    default:
        return std::nullopt;
    }
}

int Type(const char* text) {
    const std::optional<Wayland> wayland = FakeInput();
    if (!wayland) {
        return Fail("the compositor offers no fake input");
    }
    for (const char* c = text; *c != '\0'; ++c) {
        const std::optional<Stroke> stroke = StrokeFor(*c);
        if (!stroke) {
            return Fail("a character without a key");
        }
        if (stroke->shifted) {
            org_kde_kwin_fake_input_keyboard_key(wayland->fakeInput, KEY_LEFTSHIFT, 1);
        }
        org_kde_kwin_fake_input_keyboard_key(wayland->fakeInput, stroke->key, 1);
        Sync(*wayland, *c == '\n' ? kHold : kGap);
        org_kde_kwin_fake_input_keyboard_key(wayland->fakeInput, stroke->key, 0);
        if (stroke->shifted) {
            org_kde_kwin_fake_input_keyboard_key(wayland->fakeInput, KEY_LEFTSHIFT, 0);
        }
        Sync(*wayland, kGap);
    }
    wl_display_disconnect(wayland->display);
    return 0;
}

void TokenDone(void* data, xdg_activation_token_v1*, const char* token) {
    *static_cast<std::string*>(data) = token;
}

const xdg_activation_token_v1_listener kTokenListener{TokenDone};

int Token() {
    const std::optional<Wayland> wayland = Connect();
    if (!wayland || wayland->activation == nullptr || wayland->management == nullptr) {
        return Fail("the compositor offers no activation");
    }
    std::string token;
    xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(wayland->activation);
    xdg_activation_token_v1_add_listener(request, &kTokenListener, &token);
    xdg_activation_token_v1_commit(request);
    while (token.empty() && wl_display_dispatch(wayland->display) >= 0) {
    }
    std::printf("%s\n", token.c_str());
    wl_display_disconnect(wayland->display);
    return token.empty() ? 1 : 0;
}

// --- The session ------------------------------------------------------------

int Session(const char* path) {
    std::string text;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}) {
        const char* value = std::getenv(name);
        text += std::string(name) + "=" + (value != nullptr ? value : "") + "\n";
    }
    const std::string partial = std::string(path) + ".partial";
    FILE* file = std::fopen(partial.c_str(), "w");
    if (file == nullptr || std::fputs(text.c_str(), file) < 0 || std::fclose(file) != 0 ||
        std::rename(partial.c_str(), path) != 0) {
        return Fail("cannot write the session's variables");
    }
    // KWin starts its commands in process groups of their own: stopping
    // KWin's group leaves this one, which ends when its connection does.
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        return Fail("no Wayland display to wait on");
    }
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto is = [&args](const char* command, std::size_t count) {
        return args.size() == count + 1 && args[0] == command;
    };
    if (is("session", 1)) {
        return Session(argv[2]);
    }
    if (is("drag", 4)) {
        return Drag(std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]), std::atof(argv[5]));
    }
    if (is("type", 1)) {
        return Type(argv[2]);
    }
    if (is("token", 0)) {
        return Token();
    }
    QCoreApplication application(argc, argv);
    if (is("windows", 0)) {
        return Windows();
    }
    if (is("activate", 1)) {
        return Activate(argv[2]);
    }
    if (is("screenshot", 5)) {
        return Screenshot(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                          std::atoi(argv[5]), argv[6]);
    }
    return Fail("usage: see the comment at the top of kwin_tool.cpp");
}

#include "kwin_tool.moc"
