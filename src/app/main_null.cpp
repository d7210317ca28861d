// A console without a desktop: runs each argument as a typed line and prints
// what message boxes would show. Proves that the core stands on its ports.
#include "commands/command_table.h"
#include "console/completion.h"
#include "console/console.h"
#include "platform/memory_settings_store.h"
#include "platform/null/null_platform.h"
#include "platform/systray_icon.h"

#include <iostream>

int main(int argc, char** argv) {
    using namespace brindlecot;
    using namespace brindlecot::null;

    MemorySettingsStore settings;
    NullShell shell;
    NullMessageBoxes messages(&std::cout);
    NullBeeper beeper;
    NullClock clock;
    NullEnvironment environment;
    NullConsoleView view;
    NullLogViewer log;
    NullFileDialogPort fileDialog;
    NullNotifyIconShell notifyShell;
    CSystrayIcon tray(notifyShell);
    NullLaunchMenu launches;
    NullSkin skin;
    NullHelpPages help;
    CommandTable commands;
    CompletionList completion(launches, commands);

    Console console({settings, shell, messages, beeper, clock, environment, view, log, fileDialog},
                    {commands, completion, launches, skin, tray, help});
    commands.LoadCommands(console.AliasFilePath());
    completion.CompleteCommand("");

    for (int i = 1; i < argc; ++i) {
        view.CommandBox().SetText(argv[i]);
        console.KeyUp(Key::Enter);
    }
    return 0;
}
