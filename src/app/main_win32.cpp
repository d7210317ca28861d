// The Windows program: the console window and its desktop services wired to
// the core, then the message loop until the console closes.

#include "brindlecot_resources.h"
#include "commands/command_table.h"
#include "commands/help_pages_opener.h"
#include "console/completion.h"
#include "console/console.h"
#include "launch/launch_editor.h"
#include "launch/launch_list.h"
#include "platform/systray_icon.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_console_window.h"
#include "platform/win32/win32_environment.h"
#include "platform/win32/win32_file_dialog.h"
#include "platform/win32/win32_file_lookup.h"
#include "platform/win32/win32_launch_editor.h"
#include "platform/win32/win32_log_window.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_notify_icon.h"
#include "platform/win32/win32_picture_loader.h"
#include "platform/win32/win32_process_runner.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_registry_store.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_text.h"
#include "skin/skin.h"

#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <memory>

namespace {

using namespace brindlecot;

// The Windows adapters wired to the core.
struct Win32Program {
    explicit Win32Program(HINSTANCE instance)
        : view(instance, LoadIconA(instance, MAKEINTRESOURCEA(BRINDLECOT_ICON))), log(instance),
          editorView(instance, view.Window()) {
        view.Connect(console);
        view.ConnectLaunchMenu(launches, [this](int item) { launches.Click(item); });
        editorView.Connect(editor);
    }

    win32::Win32RegistryStore settings;
    win32::Win32Shell shell;
    win32::Win32MessageBoxes messages;
    win32::Win32Beeper beeper;
    win32::Win32Clock clock;
    win32::Win32Environment environment;
    win32::Win32ConsoleWindow view;
    win32::Win32LogWindow log;
    win32::Win32LaunchEditor editorView;
    win32::Win32FileDialogPort fileDialog;
    win32::Win32NotifyIconShell notifyShell;
    win32::Win32PictureLoader pictures;
    win32::Win32FileLookup files;
    win32::Win32Registry registry;
    win32::Win32ProcessRunner processes;
    CSystrayIcon tray{notifyShell};
    Skin skin{settings, view, messages, environment, pictures, files, fileDialog};
    HelpPagesOpener help{registry, processes, messages};
    CommandTable commands;
    // The completion list, the launch list and the editor refer to each
    // other; none uses another before all three exist.
    CompletionList completion{launches, commands};
    LaunchList launches{settings, messages, completion, editor};
    LaunchEditor editor{editorView, launches,    settings,
                        fileDialog, environment, [this] { return skin.LaunchPicture(); }};
    Console console{{settings, shell, messages, beeper, clock, environment, view, log, fileDialog},
                    {commands, completion, launches, skin, tray, help}};
};

int RunMessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    try {
        auto program = std::make_unique<Win32Program>(instance);
        program->console.Load();
        return RunMessageLoop();
    } catch (const std::exception& error) {
        // A start-up that cannot go on says why and ends with a failure code.
        MessageBoxW(nullptr, win32::WideFromUtf8(error.what()).c_str(), L"Brindlecot",
                    MB_OK | MB_ICONERROR);
        return 1;
    }
}
