/*
 * Runs the Linux program under test on the test's X desktop and reads what it reports. The
 * constructor builds a private home with config, runtime and data folders, an environment pointed
 * at the test's display, compositor and bus, and optional settings text; Start then launches a
 * ChildProcess with its own probe and output file, numbered by the shared Session. The program
 * appends tab-separated lines to the probe file, which ProbeLines parses for Messages, BoxText,
 * Selection and the WaitFor helpers. Window questions go through LinuxDesktop to find the console,
 * its dialogs and which of them has focus.
 */
#include "app/console_process.h"

#include "app/tab_fields.h"
#include "base/file_bytes.h"
#include "base/ini_reader.h"

#include <X11/keysym.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace brindlecot::test {
namespace {

// The desktop's rule for private run-time and configuration folders.
std::string PrivateFolder(const TempFolder& home, std::string_view name) {
    const std::string path = home.PathText(name);
    std::filesystem::create_directories(path);
    // Mode 0700 leaves the folder to its owner alone.
    chmod(path.c_str(), 0700);
    return path;
}

std::string ReadText(const std::string& path) {
    // A missing or unreadable file reads as empty text, the same as an empty file.
    return ReadFileBytes(path).value_or(std::string());
}

const char* NameOf(WmState state) {
    switch (state) {
    case WmState::Unmanaged:
        return "unmanaged";
    case WmState::Withdrawn:
        return "withdrawn";
    case WmState::Normal:
        return "normal";
    case WmState::Iconic:
        return "iconic";
    }
    // Any value outside the enumeration's four names.
    return "unknown";
}

// Where each thread of a process waits, by the kernel's name for it.
std::string ThreadWaits(pid_t pid) {
    std::string text;
    std::error_code error;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    // With the error code, a process that is gone gives no entries instead of throwing.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        const std::string path = task.path().string();
        std::string name = ReadText(path + "/comm");
        // comm ends with a newline, which is cut so each thread stays on one line; an empty read
        // stays empty.
        name.erase(name.find_last_not_of('\n') + 1);
        text += " " + name + "=" + ReadText(path + "/wchan");
    }
    return text;
}

// The processes a process started and that still run, by name.
std::string Children(pid_t pid) {
    std::string text;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string stat = ReadText(entry.path().string() + "/stat");
        // The name in parentheses may hold spaces or ')', so fields are read after the last ')';
        // in "12 (a b) S 1 ..." skipping ") " leaves state S and parent 1.
        const std::size_t close = stat.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream fields(stat.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == pid) {
            const std::size_t open = stat.find('(');
            text += " " + stat.substr(open + 1, close - open - 1) + " (" + state + ")";
        }
    }
    return text.empty() ? " none" : text;
}

} // namespace

std::string BuiltProgram() {
    return BRINDLECOT_PROGRAM;
}

std::string SettingsWithSkin(const std::string& skinFile) {
    const std::filesystem::path skin =
        skinFile.empty()
            ? std::filesystem::path(BuiltProgram()).parent_path() / "skins/default/default.ini"
            : std::filesystem::path(skinFile);
    // E.g. ".../skins/default/default.ini" gives Dir=".../skins/default/" with its trailing slash
    // and Name="default.ini".
    return "[Skin]\nDir=" + skin.parent_path().string() + "/\nName=" + skin.filename().string() +
           "\n";
}

std::string SettingsAt(int left, int top) {
    // Adds a [Settings] section after the [Skin] section, placing the console at the given left
    // and top.
    return SettingsWithSkin() + "[Settings]\nMainLeft=" + std::to_string(left) +
           "\nMainTop=" + std::to_string(top) + "\n";
}

ConsoleProcess::ConsoleProcess(LinuxDesktop& desktop, ConsoleOptions options)
    : desktop_(desktop), session_(std::make_shared<Session>()) {
    const TempFolder& home = session_->home;
    const std::string config = PrivateFolder(home, "config");
    // With no settings text no ini file is written at all.
    if (!options.settings.empty()) {
        std::filesystem::create_directories(config + "/Brindlecot");
        home.Write("config/Brindlecot/Brindlecot.ini", options.settings);
    }
    ProcessEnvironment& environment = session_->environment;
    // DISPLAY points at the test's desktop; QT_QPA_PLATFORM is kept only when a test asks for one.
    environment.Set("DISPLAY", desktop.DisplayName());
    if (options.qtPlatform.empty()) {
        environment.Remove("QT_QPA_PLATFORM");
    } else {
        environment.Set("QT_QPA_PLATFORM", options.qtPlatform);
    }
    environment.Set("XDG_CONFIG_HOME", config);
    environment.Set("XDG_RUNTIME_DIR", PrivateFolder(home, "runtime"));
    environment.Set("XDG_DATA_HOME", PrivateFolder(home, "data"));
    // Never the session bus of the test's machine: the test's own, or none,
    // as on a desktop without one.
    if (options.sessionBus.empty()) {
        environment.Remove("DBUS_SESSION_BUS_ADDRESS");
    } else {
        environment.Set("DBUS_SESSION_BUS_ADDRESS", options.sessionBus);
    }
    // The test's desktop, whatever the test runs in.
    if (const KWinSession* kwin = desktop.Compositor()) {
        environment.Set("WAYLAND_DISPLAY", kwin->WaylandDisplay());
    } else {
        environment.Remove("WAYLAND_DISPLAY");
    }
    // A token in the test's own environment would reach every start; Start sets one only when it
    // is given one.
    environment.Remove("XDG_ACTIVATION_TOKEN");
    // The caller's variables are set last, so they override any value set above.
    for (const auto& [name, value] : options.environment) {
        environment.Set(name, value);
    }
    Start(std::move(options.arguments), std::move(options.program));
}

ConsoleProcess::ConsoleProcess(const SameSession& start)
    : desktop_(start.as.desktop_), session_(start.as.session_) {
    // Shares the session, so the same home, settings file and environment carry over, and the
    // program path is the earlier process's.
    Start(start.arguments, start.as.process_->Program(), start.activationToken);
}

void ConsoleProcess::Start(std::vector<std::string> arguments, std::string program,
                           const std::string& activationToken) {
    // starts counts across both constructors, so the first start writes probe-1 and output-1, the
    // next probe-2, and no run reads an earlier run's lines.
    const std::string start = std::to_string(++session_->starts);
    probe_ = session_->home.PathText("probe-" + start);
    output_ = session_->home.PathText("output-" + start);
    ProcessOptions options;
    options.argv = {std::move(program)};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.environment = session_->environment;
    // Set only on the copy, since the probe path differs at each start.
    options.environment.Set("BRINDLECOT_PROBE", probe_);
    if (!activationToken.empty()) {
        options.environment.Set("XDG_ACTIVATION_TOKEN", activationToken);
    }
    options.outputFile = output_;
    process_ = std::make_unique<ChildProcess>(options);
}

ConsoleProcess::~ConsoleProcess() {
    // Stops the program here, before the rest of the object goes away.
    process_.reset();
}

XWindow ConsoleProcess::WaitForConsole() {
    const bool shown = PollUntil(
        [&] {
            for (const XWindow window : desktop_.WindowsNamed("Brindlecot", Pid())) {
                // The console belongs to no window on the screen (Qt gives it a
                // hidden group leader); its dialogs belong to it.
                const XWindow owner = desktop_.TransientFor(window);
                // A window whose owner is on the screen is a dialog; the console's owner is the
                // hidden group leader, so it passes.
                const bool dialog = owner != kNoWindow && desktop_.IsOnScreen(owner);
                if (!dialog && desktop_.IsOnScreen(window)) {
                    console_ = window;
                    return true;
                }
            }
            // An ended program also ends the wait, so a crash fails at once instead of after
            // kStartLimit.
            return !Running();
        },
        kStartLimit);
    // shown is also true when the program ended without a console, so console_ is checked as well.
    if (!shown || console_ == kNoWindow) {
        throw std::runtime_error("the console did not show; " + WhyNotShown() +
                                 "; the program said:\n" + Output());
    }
    // Activate is tried only when the console lacks focus; typing into it needs the focus.
    if (!desktop_.HasFocus(console_) && !desktop_.Activate(console_)) {
        throw std::runtime_error("the console never got the focus");
    }
    return console_;
}

CompositorWindow ConsoleProcess::NativeConsole() const {
    for (const CompositorWindow& window : desktop_.Compositor()->Windows()) {
        // The program's window with the caption "Brindlecot" that is not an X11 window; a window
        // with pid 0 means none.
        if (window.pid == Pid() && window.caption == "Brindlecot" && !window.x11) {
            return window;
        }
    }
    return {};
}

CompositorWindow ConsoleProcess::WaitForNativeConsole() {
    CompositorWindow console;
    PollUntil(
        [&] {
            console = NativeConsole();
            // Stops early when the program has ended, leaving pid 0 for the check below.
            return console.pid != 0 || !Running();
        },
        kStartLimit);
    if (console.pid == 0) {
        throw std::runtime_error("KWin never showed the console; the program said:\n" + Output());
    }
    return console;
}

// What a start that never showed its console left to see: the program's
// windows whether mapped or not, the window manager and what it wrote, where
// each of the program's threads waits, and its children.
std::string ConsoleProcess::WhyNotShown() {
    std::string text = "its windows:";
    for (const XWindow window : desktop_.WindowsOf(Pid())) {
        text += " \"" + desktop_.TitleOf(window) + "\" (" +
                (desktop_.IsOnScreen(window) ? "on the screen" : "not on the screen") + ", " +
                NameOf(desktop_.StateOf(window)) + ")";
    }
    text += desktop_.WindowManagerRunning() ? "; the window manager runs, waiting in:" +
                                                  ThreadWaits(desktop_.WindowManagerPid())
                                            : "; the window manager has ended";
    text += "; it said: \"" + desktop_.WindowManagerOutput() + "\"";
    // Threads and children are listed only while the program runs.
    if (!Running()) {
        return text + "; the program has ended";
    }
    return text + "; the program's threads wait in:" + ThreadWaits(Pid()) +
           "; its children:" + Children(Pid());
}

std::vector<XWindow> ConsoleProcess::Dialogs() const {
    std::vector<XWindow> dialogs;
    for (const XWindow window : desktop_.WindowsOf(Pid())) {
        const XWindow owner = desktop_.TransientFor(window);
        // The same test for a dialog as in WaitForConsole: its owner and it must both be on the
        // screen.
        if (owner != kNoWindow && desktop_.IsOnScreen(owner) && desktop_.IsOnScreen(window)) {
            dialogs.push_back(window);
        }
    }
    return dialogs;
}

bool ConsoleProcess::WaitForFocusedDialog() const {
    return PollUntil([&] {
        const std::vector<XWindow> dialogs = Dialogs();
        // Any of the program's dialogs holding the focus will do.
        return std::any_of(dialogs.begin(), dialogs.end(),
                           [&](XWindow dialog) { return desktop_.HasFocus(dialog); });
    });
}

bool ConsoleProcess::WaitForConsoleFocus() const {
    // The focus counts as back only when no dialog is left on the screen and the console holds it.
    return PollUntil([&] { return Dialogs().empty() && desktop_.HasFocus(console_); });
}

bool ConsoleProcess::WaitForFocusedWindow(std::string_view title) const {
    return PollUntil([&] {
        const std::vector<XWindow> windows = desktop_.WindowsNamed(title, Pid());
        // Only the last window with the title is checked for focus.
        return !windows.empty() && desktop_.HasFocus(windows.back());
    });
}

bool ConsoleProcess::WaitForSummoned(std::string_view selected) const {
    return PollUntil([&] {
        // Summoned means on the screen, focused and with the expected text selected, all at once.
        return desktop_.IsOnScreen(console_) && desktop_.HasFocus(console_) &&
               Selection() == selected;
    });
}

std::optional<int> ConsoleProcess::Quit() {
    // Activates the console first so the typed command reaches it; the result is empty when the
    // program is still running after WaitForExit's limit.
    if (!desktop_.HasFocus(console_)) {
        desktop_.Activate(console_);
    }
    desktop_.Type("!quit");
    desktop_.Tap(XK_Return);
    return WaitForExit();
}

std::vector<std::vector<std::string>> ConsoleProcess::ProbeLines() const {
    std::vector<std::vector<std::string>> lines;
    const std::string text = ReadText(probe_);
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         end = text.find('\n', start)) {
        lines.push_back(TabFields(std::string_view(text).substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

std::vector<ShownMessage> ConsoleProcess::Messages() const {
    std::vector<ShownMessage> messages;
    for (const std::vector<std::string>& fields : ProbeLines()) {
        // A message line holds three fields, the title and the text, such as "message",
        // "Brindlecot", "3".
        if (fields.size() == 3 && fields[0] == "message") {
            messages.push_back({fields[1], fields[2]});
        }
    }
    return messages;
}

std::string ConsoleProcess::LastProbed(std::string_view kind) const {
    std::string value;
    for (const std::vector<std::string>& fields : ProbeLines()) {
        // The last matching line wins, so the latest report is returned; empty when the program
        // sent none.
        if (fields.size() == 2 && fields[0] == kind) {
            value = fields[1];
        }
    }
    return value;
}

std::string ConsoleProcess::BoxText() const {
    return LastProbed("box");
}

std::string ConsoleProcess::Selection() const {
    return LastProbed("selection");
}

bool ConsoleProcess::WaitForMessages(std::size_t count) const {
    return PollUntil([&] { return Messages().size() >= count; });
}

bool ConsoleProcess::WaitForBoxText(std::string_view text) const {
    return PollUntil([&] { return BoxText() == text; });
}

bool ConsoleProcess::WaitForApplications(std::size_t count) const {
    // Compared as text: a count of 1 matches the probed value "1".
    return PollUntil([&] { return LastProbed("applications") == std::to_string(count); });
}

// The program appends to the file and closes it after each line, so the
// file can be emptied under it.
void ConsoleProcess::ForgetProbe() const {
    std::error_code ignored;
    // A probe file not yet written is not an error here.
    std::filesystem::resize_file(probe_, 0, ignored);
}

std::string ConsoleProcess::SettingsFile() const {
    return session_->home.PathText("config/Brindlecot/Brindlecot.ini");
}

std::string ConsoleProcess::Setting(std::string_view section, std::string_view key) const {
    return ReadIni(SettingsFile(), section, key);
}

std::string ConsoleProcess::RuntimeFolder() const {
    return session_->home.PathText("runtime");
}

void ConsoleProcess::Crash() {
    // Only the program's own pid, not its group: what it started stays until the ChildProcess's
    // final group kill.
    kill(Pid(), SIGKILL);
    WaitForExit();
}

void ConsoleProcess::Signal(int signal) {
    kill(Pid(), signal);
}

std::string ConsoleProcess::Output() const {
    return ReadText(output_);
}

} // namespace brindlecot::test
