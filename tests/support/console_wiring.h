/*
 * Owns one of each fake together with a real CommandTable, CompletionList and Console, so a
 * fixture gets the whole graph from one base. Members are built in declaration order, so every
 * fake exists before the Console that is handed references to them, and userFiles and completion
 * follow the files, launches and commands they take.
 */
#pragma once

#include "commands/command_table.h"
#include "console/completion.h"
#include "console/console.h"
#include "support/console_fakes.h"
#include "support/fake_file_dialog_port.h"
#include "support/fake_timer.h"
#include "support/fake_user_files.h"
#include "support/recording_settings_store.h"

#include <utility>

namespace brindlecot::test {

// A console over the given window and recording fakes for every other port
// and part, with a real command table and completion list.
template <class View>
struct ConsoleWiring {
    // Forwards any arguments to View's constructor, so views that need arguments can be wired too.
    template <class... ViewArguments>
    explicit ConsoleWiring(ViewArguments&&... arguments)
        : view(std::forward<ViewArguments>(arguments)...) {}

    RecordingSettingsStore settings;
    FakeShell shell;
    FakeMessageBoxes messages;
    FakeBeeper beeper;
    FakeClock clock;
    FakeEnvironment environment;
    View view;
    FakeLogViewer log;
    FakeFileDialogPort fileDialog;
    FakeFileLookup files;
    FakeUserFiles userFiles{files};
    FakeTimer timer;
    CommandTable commands;
    FakeLaunchMenu launches;
    CompletionList completion{launches, commands};
    FakeSkin skin;
    FakeTray tray;
    FakeHelpPages help;
    // Ports come first and parts second, as two braced groups; this member must stay last so that
    // everything it references is already built.
    Console console{{settings, shell, messages, beeper, clock, environment, view, log, fileDialog,
                     files, userFiles, timer},
                    {commands, completion, launches, skin, tray, help}};
};

} // namespace brindlecot::test
