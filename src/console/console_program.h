#pragma once

#include "commands/command_table.h"
#include "commands/help_pages_opener.h"
#include "console/completion.h"
#include "console/console.h"
#include "console/reported_settings.h"
#include "controls/systray_icon.h"
#include "launch/launch_editor.h"
#include "launch/launch_list.h"
#include "skin/skin.h"

namespace brindlecot {

class FileLookup;
class LaunchEditorView;
class NotifyIconShell;
class PictureLoader;
class ProcessRunner;
class Registry;
class UserFiles;

// Everything a desktop provides to the console.
struct DesktopPorts {
    SettingsStore& settings;
    Shell& shell;
    MessageBoxes& messages;
    Beeper& beeper;
    const Clock& clock;
    const Environment& environment;
    ConsoleView& view;
    LogViewer& log;
    FileDialogPort& fileDialog;
    NotifyIconShell& notifyIcon;
    PictureLoader& pictures;
    const FileLookup& files;
    LaunchEditorView& launchEditor;
    Registry& registry;
    ProcessRunner& processes;
    UserFiles& userFiles;
    Timer& timer;
};

// The whole console over one desktop's ports: every front end builds one,
// forwards its native events to `console` (and the launch menu's clicks to
// `launches`), calls console.Load() and runs its message loop.
class ConsoleProgram {
public:
    explicit ConsoleProgram(const DesktopPorts& ports);
    ConsoleProgram(const ConsoleProgram&) = delete;
    ConsoleProgram& operator=(const ConsoleProgram&) = delete;

    // What every part reads and writes its settings through.
    ReportedSettings settings;
    CommandTable commands;
    CSystrayIcon tray;
    Skin skin;
    HelpPagesOpener help;
    // The completion list, the launch list and the editor refer to each
    // other; each uses the others only after all three exist.
    CompletionList completion;
    LaunchList launches;
    LaunchEditor editor;
    Console console;
};

} // namespace brindlecot
