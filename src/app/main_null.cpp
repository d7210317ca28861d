// A console without a desktop: starts up, runs each argument as a typed line
// and prints what message boxes would show. Proves that the core stands on
// its ports alone.
#include "adapters/null/memory_settings_store.h"
#include "adapters/null/null_platform.h"
#include "commands/command_table.h"
#include "console/completion.h"
#include "console/console.h"
#include "controls/systray_icon.h"

#include <iostream>

namespace {

using namespace brindlecot;
using namespace brindlecot::null;

struct NullProgram {
    MemorySettingsStore settings;
    NullShell shell;
    NullMessageBoxes messages{&std::cout};
    NullBeeper beeper;
    NullClock clock;
    NullEnvironment environment;
    NullConsoleView view;
    NullLogViewer log;
    NullFileDialogPort fileDialog;
    NullFileLookup files;
    NullUserFiles userFiles;
    NullTimer timer;
    NullNotifyIconShell notifyShell;
    CSystrayIcon tray{notifyShell};
    NullSkin skin;
    NullHelpPages help;
    CommandTable commands;
    // The list reads the menu only when it is rebuilt, after both exist.
    CompletionList completion{launches, commands};
    NullLaunchMenu launches{completion};
    Console console{{settings, shell, messages, beeper, clock, environment, view, log, fileDialog,
                     files, userFiles, timer},
                    {commands, completion, launches, skin, tray, help}};
};

} // namespace

int main(int argc, char** argv) {
    NullProgram program;
    program.console.Load();
    for (int i = 1; i < argc; ++i) {
        program.view.CommandBox().SetText(argv[i]);
        program.console.KeyDown(Key::Enter);
        program.console.KeyUp(Key::Enter);
    }
    program.console.Unload();
    return 0;
}
