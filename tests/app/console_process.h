#pragma once

#include "app/child_process.h"
#include "app/linux_desktop.h"
#include "support/temp_folder.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brindlecot::test {

// The Linux program as the build made it, beside its program folder.
std::string BuiltProgram();

// A settings file that names a skin, so that the console starts without
// asking for one: the default skin of the built program's folder, unless
// another skin file is given.
std::string SettingsWithSkin(const std::string& skinFile = {});
// The same, with the console's place stored (twips).
std::string SettingsAt(int left, int top);

struct ConsoleOptions {
    std::vector<std::string> arguments{};
    // The settings file's text before the start (empty: no file, a first
    // start).
    std::string settings{};
    std::string program = BuiltProgram();
    // The session bus's address (empty: the program finds none).
    std::string sessionBus{};
    // Variables set for the program besides those of its session.
    std::vector<std::pair<std::string, std::string>> environment{};
    // QT_QPA_PLATFORM (empty: unset, as on a desktop where no one chose).
    std::string qtPlatform = "xcb";
};

class ConsoleProcess;

// Another start in the same session as a running one: the same
// configuration and run-time folders, its own probe and output.
struct SameSession {
    const ConsoleProcess& as;
    std::vector<std::string> arguments{};
    // XDG_ACTIVATION_TOKEN, as a launcher gives it (empty: none).
    std::string activationToken{};
};

// A message box as the program showed it.
struct ShownMessage {
    std::string title;
    std::string text;
    bool operator==(const ShownMessage&) const = default;
};

// One run of the Linux program on a test's desktop, with configuration and
// run-time folders of its own (fresh, mode 0700) and a probe file through
// which it reports what X cannot show. It is stopped when the object goes,
// if it still runs.
class ConsoleProcess {
public:
    ConsoleProcess(LinuxDesktop& desktop, ConsoleOptions options = {});
    explicit ConsoleProcess(const SameSession& start);
    ~ConsoleProcess();
    ConsoleProcess(const ConsoleProcess&) = delete;
    ConsoleProcess& operator=(const ConsoleProcess&) = delete;

    pid_t Pid() const { return process_->Pid(); }
    bool Running() { return process_->Running(); }
    std::optional<int> WaitForExit(std::chrono::milliseconds limit = kWaitLimit) {
        return process_->WaitForExit(limit);
    }
    // Ends the program at once, as a crash does: it cleans nothing up.
    void Crash();
    // Sends the program a signal, as a session's end, a service manager or
    // a terminal does.
    void Signal(int signal);

    // The console window once it is viewable and has the focus; throws when
    // that does not happen within the start limit.
    XWindow WaitForConsole();
    // On KWin's session, the console as a native Wayland client once KWin
    // shows it; throws when it does not within the start limit.
    CompositorWindow WaitForNativeConsole();
    // The console as KWin sees it now (pid 0: not there).
    CompositorWindow NativeConsole() const;
    // The program's dialogs and message boxes on the screen: its windows
    // that belong to another of its windows on the screen.
    std::vector<XWindow> Dialogs() const;
    // Wait until one of them has the focus, or until the console has it
    // again; false if that does not happen within the wait limit. Keys typed
    // before then may reach the window that had the focus.
    bool WaitForFocusedDialog() const;
    bool WaitForConsoleFocus() const;
    // Waits until a window of the program with this title has the keyboard.
    bool WaitForFocusedWindow(std::string_view title) const;
    // Waits until the console is on the screen with the keyboard, and its
    // box's selected text is `selected` (all of its text, after a summon).
    bool WaitForSummoned(std::string_view selected) const;
    // Types "!quit" and Enter into the console and waits for the program's
    // end; its exit code, or nothing if it does not end.
    std::optional<int> Quit();

    // What the probe saw so far: message boxes in the order they opened, and
    // the command box's text and selected text after their last change.
    std::vector<ShownMessage> Messages() const;
    std::string BoxText() const;
    std::string Selection() const;
    // Waits until the probe has seen `count` message boxes; false if it has
    // not within the wait limit.
    bool WaitForMessages(std::size_t count) const;
    // Waits until the command box holds `text`.
    bool WaitForBoxText(std::string_view text) const;
    // Waits until the console has been handed a list of `count` installed
    // applications.
    bool WaitForApplications(std::size_t count) const;
    // Forgets what the probe saw so far, so that a long run reads only what
    // came since; call it while the program is idle.
    void ForgetProbe() const;

    // The settings file and one value of it as ReadIni gives it ("ERROR"
    // for a missing or empty value).
    std::string SettingsFile() const;
    std::string Setting(std::string_view section, std::string_view key) const;
    // The run-time folder ($XDG_RUNTIME_DIR) of the program's session.
    std::string RuntimeFolder() const;

    // The program's output and errors so far, for failure messages.
    std::string Output() const;

private:
    std::vector<std::vector<std::string>> ProbeLines() const;
    // The value of the probe's last line of one kind ("" before any).
    std::string LastProbed(std::string_view kind) const;
    std::string WhyNotShown();

    // config/, runtime/ and data/ of a session, and each start's probe and
    // output.
    struct Session {
        TempFolder home;
        ProcessEnvironment environment;
        int starts = 0;
    };

    void Start(std::vector<std::string> arguments, std::string program,
               const std::string& activationToken = {});

    LinuxDesktop& desktop_;
    std::shared_ptr<Session> session_;
    std::string probe_;
    std::string output_;
    std::unique_ptr<ChildProcess> process_;
    XWindow console_ = kNoWindow; // once shown
};

} // namespace brindlecot::test
