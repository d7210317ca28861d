#pragma once

#include "console/console_state.h"
#include "controls/window_drag.h"
#include "ports/console_view.h"
#include "ports/global_hotkey.h"
#include "ports/installed_applications.h"
#include "ports/running_console.h"
#include "ports/shell.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brindlecot {

enum class BuiltIn : std::uint8_t;

class Beeper;
class Clock;
class CommandTable;
class CompletionList;
class ConsoleView;
class Environment;
class FileCommonDialog;
class FileDialogPort;
class FileLookup;
class HelpPages;
class LaunchMenu;
class LogViewer;
class MessageBoxes;
class SettingsStore;
class SkinControl;
class Timer;
class TrayIcon;
class UserFiles;

// The desktop services the console uses.
struct ConsolePorts {
    SettingsStore& settings;
    Shell& shell;
    MessageBoxes& messages;
    Beeper& beeper;
    const Clock& clock;
    const Environment& environment;
    ConsoleView& view;
    LogViewer& log;
    FileDialogPort& fileDialog;
    const FileLookup& files;
    UserFiles& userFiles;
    Timer& timer;
};

// The other parts of the program that built-in commands act on.
struct ConsoleParts {
    CommandTable& commands;
    CompletionList& completion;
    LaunchMenu& launches;
    SkinControl& skin;
    TrayIcon& tray;
    HelpPages& help;
};

// Key codes of the command box, as the front ends translate them.
enum class Key : int { Backspace = 8, Enter = 13, Up = 38, Down = 40 };

// What the user did to the notification-area icon. Notification areas that
// report a left click only once it is over (StatusNotifierItem hosts) never
// report a press or a double-click: LeftClick is all they give.
enum class TrayMouse { LeftDown, LeftDoubleClick, RightDown, LeftClick };

// Whether Shift, Ctrl or Alt was held when files were dropped.
enum class DropModifiers { None, Held };

// The console window's logic: its state, the command executor and the
// command box's editing aids. Front ends forward the box's events here.
class Console {
public:
    Console(ConsolePorts ports, ConsoleParts parts);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    ConsoleState& State() { return state_; }
    const ConsoleState& State() const { return state_; }

    // Window events. Positions are twips inside the window.
    void Load();
    void Unload();
    // The user or the session asks the console to end: it closes as "!quit"
    // closes it.
    void Quit();
    void MouseDown(MouseButton button, float x, float y);
    void MouseMove(float x, float y);
    void MouseUp();
    void DblClick();
    void TrayEvent(TrayMouse event);
    // The notification area was made anew, or made at last.
    void TrayAreaCreated();
    // The window system minimised or restored the console, whoever asked.
    void WindowStateChanged(WindowState state);
    // The window moved: by the console's own drag, or by the window system.
    void WindowMoved();
    // The console is drawn at another resolution now (it went to a screen
    // of another scale): its picture is drawn anew, and its outline follows.
    void ScaleChanged();
    void FilesDropped(std::span<const std::string> files, DropModifiers modifiers);

    // Registers the key the "Hotkey" setting names; says so once when it
    // cannot be had. The programs call it once the console has loaded.
    void StartHotkey(GlobalHotkey& hotkey);
    // The desktop's answer to a registration it left pending, said as an
    // answer at once would be.
    void HotkeyAnswered(HotkeyRegistration answer);
    // Lists the installed applications as words while the setting
    // "Applications" says so. The programs call it once the console has
    // loaded, so that the gathering never delays its showing.
    void StartApplications(InstalledApplications& installed);
    // The hotkey: the console the user works in goes, as "!minimize" makes
    // it; in any other state it comes forward.
    void HotkeyPressed();
    // What a second start asked.
    void HandOver(HandOverRequest request);

    // Runs the line in the command box.
    void ExecuteCommand();
    void ApplyOnTop();

    // Command box events. A line runs at the release of an Enter whose
    // press the box received.
    void KeyUp(Key key);
    void KeyDown(Key key);
    void Change();
    std::int16_t CompletionStart() const { return completionStart_; }

    // A file in the program folder, e.g. {"help", "readme.htm"}.
    std::string ProgramFile(std::initializer_list<std::string_view> names) const;
    // The alias file the command words are read from: the user's own when
    // the program is installed and the user has one, else the one beside
    // the program.
    std::string AliasFilePath() const;

private:
    // The title of the console's own message boxes.
    static constexpr std::string_view kTitle = "Brindlecot";

    // One run of the executor: the command line it hands to the shell at its
    // end (empty: nothing), or the application it starts, and whether the
    // typed line itself has been dealt with.
    struct Run {
        std::string runLine;
        std::optional<Application> application;
        bool handled = false;
    };
    enum class Flow { Continue, Stop };
    struct BuiltInActions;

    void RunTypedLine();
    Flow RunBuiltIns(const std::string& line, Run& run);
    Flow RunBuiltIn(BuiltIn builtIn, Run& run);
    void MatchLaunch(const std::string& line, Run& run);
    void MatchApplication(const std::string& line, Run& run);
    void MatchRequests(const std::string& line, Run& run);
    Flow EvaluateExpression(const std::string& line, Run& run);
    Flow RunInShell(const std::string& runLine);
    Flow OpenApplication(const Application& application);
    void ShowHistoryEntry();
    void TakeBackCompletion();

    Flow Browse();
    void RunLaunchLine(Run& run, BuiltIn builtIn);
    void PopUpLaunchMenu();
    Flow ChooseSkin();
    void Minimize();
    void RestoreWindow();
    void SetTaskbarEntry(TaskbarEntry entry);
    void NewLaunchInEditor();
    void SetOnTop(bool on);
    void SetTray(bool on);
    void About();
    void Find();
    std::string UserAliasFile() const;
    Flow EditAliasFile(Run& run);
    Flow ConfirmExit(SystemExit how);
    void ShowInBox(std::string_view text);
    void ReportFailure(std::string_view what, std::string_view error);

    // What the user changes reaches the store soon after: the place once a
    // move ends, a switch once a line changed it. A burst of changes is one
    // pass, which writes what differs from the store.
    std::uint32_t SwitchValues() const;
    void SaveSoon();
    // The one way each is written: every value at shutdown, so that a user
    // finds each one to change it; after a change, what differs.
    enum class Values { Every, Changed };
    void SavePlace(Values values);
    void SaveSwitches(Values values);

    void CollapseToggle();
    bool Collapsed() const;
    void ReportHotkeyProblem(const std::string& problem);
    // Restored to the full look, raised and activated, the box's text all
    // selected so that typing replaces it; an open modal window instead.
    void Summon();

    ConsolePorts ports_;
    ConsoleParts parts_;
    ConsoleState state_;
    std::int16_t completionStart_ = 0;
    bool enterPressed_ = false;                      // since the last line ran
    WindowDrag drag_;                                // by the background
    TaskbarEntry taskbarEntry_ = TaskbarEntry::None; // as the window was made
    std::unique_ptr<FileCommonDialog> browseDialog_; // made on first use
    InstalledApplications* installed_ = nullptr;     // while they are words
    // Changes are written once the settings have been read, until the
    // console closes.
    enum class Life { Loading, Running, Unloaded };
    Life life_ = Life::Loading;
    std::string hotkeyText_; // the "Hotkey" setting at start
};

} // namespace brindlecot
