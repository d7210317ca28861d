// The Linux program: the console window and its desktop services on Qt 6
// wired to the core, then the event loop until the console closes.

#include "adapters/qt/qt_clock.h"
#include "adapters/qt/qt_console_window.h"
#include "adapters/qt/qt_end_signals.h"
#include "adapters/qt/qt_environment.h"
#include "adapters/qt/qt_file_dialog.h"
#include "adapters/qt/qt_file_lookup.h"
#include "adapters/qt/qt_font_configuration.h"
#include "adapters/qt/qt_installed_applications.h"
#include "adapters/qt/qt_key_repeat.h"
#include "adapters/qt/qt_launch_editor.h"
#include "adapters/qt/qt_log_window.h"
#include "adapters/qt/qt_message_boxes.h"
#include "adapters/qt/qt_notification_areas.h"
#include "adapters/qt/qt_notify_icon.h"
#include "adapters/qt/qt_picture_loader.h"
#include "adapters/qt/qt_portal_hotkey.h"
#include "adapters/qt/qt_process_runner.h"
#include "adapters/qt/qt_process_starter.h"
#include "adapters/qt/qt_registry.h"
#include "adapters/qt/qt_session_socket.h"
#include "adapters/qt/qt_settings_store.h"
#include "adapters/qt/qt_shared_icon_style.h"
#include "adapters/qt/qt_shell.h"
#include "adapters/qt/qt_start_timeline.h"
#include "adapters/qt/qt_test_probe.h"
#include "adapters/qt/qt_timer.h"
#include "adapters/qt/qt_user_files.h"
#include "adapters/qt/qt_wayland_windows.h"
#include "adapters/qt/qt_x11_hotkey.h"
#include "adapters/qt/qt_x11_windows.h"
#include "console/console_program.h"
#include "console/hand_over.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPixmapCache>
#include <QResource>
#include <QStringList>
#include <QTimer>

#include <exception>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace brindlecot;

using qt::Activation;

// Room for what styles and icons draw, in kilobytes.
constexpr int kPixmapCacheKb = 256;

// The Qt adapters, and the console over them.
struct QtProgram {
    QtProgram(const QIcon& icon, const qt::DesktopWindows& windows)
        : view(icon, windows), editorView(view.Window(), windows) {
        view.Connect(core.console);
        view.ConnectLaunchMenu(core.launches, [this](int item) { core.launches.Click(item); });
        editorView.Connect(core.editor);
        notifyShell.OnActivated([this](TrayMouse event) { core.console.TrayEvent(event); });
        areas.OnAppeared([this] { core.console.TrayAreaCreated(); });
    }

    // The hotkey comes as its adapter names the request.
    void HotkeyPressed(const Activation& activation) {
        view.ActivateFor(activation, [this] { core.console.HotkeyPressed(); });
    }
    // A second start is the user's request through another program.
    void HandOver(const HandOverMessage& message) {
        view.ActivateFor({Activation::Source::User, 0, message.activationToken},
                         [this, &message] { core.console.HandOver(message.request); });
    }

    qt::QtSettingsStore settings;
    qt::QtProcessStarter starter;
    qt::QtShell shell{starter};
    // A box that opens while no window of the program is active (the
    // hotkey's message at start-up) belongs to the console all the same.
    qt::QtMessageBoxes messages{[this]() -> QWidget* {
        QWidget* active = QApplication::activeWindow();
        return active != nullptr || !view.Window()->isVisible() ? active : view.Window();
    }};
    qt::QtBeeper beeper;
    qt::QtClock clock;
    qt::QtEnvironment environment;
    qt::QtConsoleWindow view;
    qt::QtLogWindow log;
    qt::QtLaunchEditor editorView;
    qt::QtFileDialogPort fileDialog;
    qt::QtNotificationAreas areas;
    qt::QtNotifyIconShell notifyShell{[this] { return areas.Current(); }};
    qt::QtPictureLoader pictures;
    qt::QtFileLookup files;
    qt::QtRegistry registry;
    qt::QtUserFiles userFiles;
    qt::QtProcessRunner processes{starter};
    qt::QtTimer timer;
    ConsoleProgram core{{settings, shell, messages, beeper, clock, environment, view, log,
                         fileDialog, notifyShell, pictures, files, editorView, registry, processes,
                         userFiles, timer}};
};

// The program's icon from the pixels the build embeds, so that no image
// reader (and none of its plugins) is loaded at start-up to show it.
QIcon ProgramIcon() {
    constexpr int kSide = 64;
    const QByteArray pixels =
        QResource(QStringLiteral(":/brindlecot/brindlecot.rgba")).uncompressedData();
    if (pixels.size() != kSide * kSide * 4) {
        return {};
    }
    const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), kSide, kSide,
                       QImage::Format_RGBA8888);
    return QIcon(QPixmap::fromImage(image));
}

// Without a session bus, the first look for one (Qt's accessibility bridge,
// as the first widget is made, then the look for a notification area)
// makes the bus library try to start one: a process of its own that the
// window waits for, and a bus no screen reader or notification area
// listens on. While the console starts, it is told there is none;
// afterwards the setting goes, so that programs the console starts see the
// environment as it was. Returns whether it set anything.
bool HideMissingSessionBus() {
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) {
        return false;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"))) {
        return false;
    }
    return qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

// A Wayland session: WAYLAND_DISPLAY names the compositor.
bool WaylandSession() {
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// On a Wayland session that has an X display too (XWayland), the console
// runs as an X11 client unless the user chose a Qt platform
// (QT_QPA_PLATFORM): an X client is placed where the console asks, kept on
// top, moves itself and comes forward when asked, none of which a Wayland
// client may do. Where no X server answers, Qt falls back to Wayland. The
// choice goes to Qt as its -platform argument, so that no programs the
// console starts inherit it. Returns the arguments, ending with a null.
std::vector<char*> QtArguments(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    if (WaylandSession() && !qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        static char option[] = "-platform";
        static char x11First[] = "xcb;wayland";
        arguments.insert(arguments.begin() + 1, {option, x11First});
    }
    arguments.push_back(nullptr);
    return arguments;
}

// The window system's ways for the platform Qt runs on.
const qt::DesktopWindows& WindowsOfPlatform() {
    static const qt::X11Windows x11;
    static const qt::WaylandWindows wayland;
    if (QGuiApplication::platformName() == QStringLiteral("wayland")) {
        return wayland;
    }
    return x11;
}

// The hotkey of the session: a grab of the X server's, or on a Wayland
// session (XWayland's grab would see only the keys typed into X programs)
// the desktop portal's global shortcut.
std::unique_ptr<GlobalHotkey> SessionHotkey(QtProgram& program) {
    auto pressed = [&program](const Activation& activation) { program.HotkeyPressed(activation); };
    if (WaylandSession()) {
        return std::make_unique<qt::QtPortalHotkey>(pressed, [&program](HotkeyRegistration answer) {
            program.core.console.HotkeyAnswered(answer);
        });
    }
    return std::make_unique<qt::QtX11Hotkey>(pressed);
}

// What a second start may have to say needs the application, which it
// otherwise never makes: it is made for the first box.
class LateMessageBoxes final : public MessageBoxes {
public:
    LateMessageBoxes(int& argc, char** argv) : argc_(argc), argv_(argv) {}

    Choice Show(std::string_view text, Buttons buttons, BoxIcon icon,
                std::string_view title) override {
        if (!application_) {
            application_ = std::make_unique<QApplication>(argc_, argv_);
            probe_ = qt::QtTestProbe::FromEnvironment();
            if (probe_) {
                QApplication::instance()->installEventFilter(probe_.get());
            }
        }
        return qt::QtMessageBoxes().Show(text, buttons, icon, title);
    }

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<qt::QtTestProbe> probe_;
};

// The command-line text as the console reads it, without the application.
std::string CommandLineOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return qt::JoinedArguments(arguments);
}

} // namespace

int main(int argc, char** argv) {
    // Before anything else: a second start hands over and ends, without the
    // cost of a window system connection.
    qt::SessionSocket session(qt::SessionEnvironment::OfProcess());
    qt::start_timeline::Mark("one console per session");
    if (session.GetRole() == qt::SessionSocket::Role::SecondStart) {
        LateMessageBoxes messages(argc, argv);
        return HandOverStart(CommandLineOf(argc, argv), session, messages);
    }

    // Before the fonts' thread starts: the environment is not changed while
    // another thread may read it.
    const bool busHidden = HideMissingSessionBus();
    std::jthread fontConfiguration = qt::ReadFontConfiguration();
    std::vector<char*> arguments = QtArguments(argc, argv);
    int argumentCount = static_cast<int>(arguments.size()) - 1;
    QApplication application(argumentCount, arguments.data());
    QApplication::setApplicationName(QStringLiteral("Brindlecot"));
    QApplication::setOrganizationName(QStringLiteral("Brindlecot"));
    // Only the console's own closing ends the program: the log, the editor
    // and the dialogs come and go.
    QApplication::setQuitOnLastWindowClosed(false);
    qt::ShareStandardIcons();
    // Qt keeps what styles and icons draw in its pixmap cache, and each new
    // dialog draws under keys of its own: a console that opens file dialogs
    // and message boxes all day would fill the cache's 10 MB with drawings
    // never asked for again. Its few controls need a small part of that.
    QPixmapCache::setCacheLimit(kPixmapCacheKb);
    const QIcon icon = ProgramIcon();
    QApplication::setWindowIcon(icon);
    // Before the program, so that it sees every box, the last one included.
    const auto probe = qt::QtTestProbe::FromEnvironment();
    if (probe) {
        QApplication::instance()->installEventFilter(probe.get());
    }
    qt::start_timeline::Mark("application");
    fontConfiguration.join();
    qt::start_timeline::Mark("font configuration");
    try {
        auto program = std::make_unique<QtProgram>(icon, WindowsOfPlatform());
        qt::start_timeline::Mark("windows and services");
        qt::start_timeline::MarkFirstPaint(*program->view.Window());
        if (probe) {
            probe->WatchCommandBox(*program->view.CommandBoxWidget());
        }
        // The session's end, a service manager's stop and Ctrl+C in a
        // terminal close the console as "!quit" does.
        const qt::QtEndSignals endSignals([&program] { program->core.console.Quit(); });
        // Listening before the console loads: a start that comes while a
        // dialog asks for the first skin brings the dialog forward.
        std::unique_ptr<qt::QtHandOverListener> listener;
        if (session.GetRole() == qt::SessionSocket::Role::Console) {
            listener = std::make_unique<qt::QtHandOverListener>(
                session.ListeningSocket(),
                [&program](const HandOverMessage& message) { program->HandOver(message); });
        }
        // The first event loop to run, the main one or a dialog's, answers
        // requests: from then on a start may hand over.
        QTimer::singleShot(0, [&session] { session.Ready(); });
        program->core.console.Load();
        qt::start_timeline::Mark("console loaded and shown");
        // A round trip to the X server the first frame does not wait for:
        // keys are read once the start returns to the event loop.
        qt::RepeatHeldKeysAsPresses();
        if (busHidden) {
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        // Closed while it started (the skin choice given up, or the session
        // ended meanwhile): its request to stop may have gone to a dialog's
        // loop, and the program ends here, without a main loop.
        if (program->view.Closed()) {
            return 0;
        }
        const std::unique_ptr<GlobalHotkey> hotkey = SessionHotkey(*program);
        program->core.console.StartHotkey(*hotkey);
        qt::start_timeline::Mark("hotkey");
        qt::QtInstalledApplications applications(program->starter);
        if (probe) {
            applications.OnListed(
                [&probe](std::size_t count) { probe->ApplicationsListed(count); });
        }
        program->core.console.StartApplications(applications);
        qt::start_timeline::Mark("applications");
        return QApplication::exec();
    } catch (const std::exception& error) {
        // A start-up that cannot go on says why and ends with a failure code.
        QMessageBox::critical(nullptr, QStringLiteral("Brindlecot"),
                              QString::fromUtf8(error.what()));
        return 1;
    }
}
