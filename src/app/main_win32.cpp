// The Windows program: the console window and its desktop services wired to
// the core, then the message loop until the console closes.

#include "adapters/common/start_timeline.h"
#include "adapters/win32/win32_clock.h"
#include "adapters/win32/win32_console_window.h"
#include "adapters/win32/win32_environment.h"
#include "adapters/win32/win32_file_dialog.h"
#include "adapters/win32/win32_file_lookup.h"
#include "adapters/win32/win32_global_hotkey.h"
#include "adapters/win32/win32_installed_applications.h"
#include "adapters/win32/win32_launch_editor.h"
#include "adapters/win32/win32_log_window.h"
#include "adapters/win32/win32_message_boxes.h"
#include "adapters/win32/win32_notify_icon.h"
#include "adapters/win32/win32_picture_loader.h"
#include "adapters/win32/win32_process_runner.h"
#include "adapters/win32/win32_registry.h"
#include "adapters/win32/win32_registry_store.h"
#include "adapters/win32/win32_session.h"
#include "adapters/win32/win32_shell.h"
#include "adapters/win32/win32_text.h"
#include "adapters/win32/win32_timer.h"
#include "adapters/win32/win32_user_files.h"
#include "brindlecot_resources.h"
#include "console/console_program.h"
#include "console/hand_over.h"

#include <windows.h>

#include <commctrl.h>

#include <exception>
#include <memory>

namespace {

using namespace brindlecot;

// The Windows adapters, and the console over them.
struct Win32Program {
    // Members are built in declaration order, not the order of this list, so view exists before
    // editorView asks for its window, and every adapter exists before core takes them. The Connect
    // calls run only once core is built.
    explicit Win32Program(HINSTANCE instance)
        : view(instance, MAKEINTRESOURCEW(BRINDLECOT_ICON)), log(instance),
          editorView(instance, view.Window()) {
        view.Connect(core.console);
        // A click on a launch menu item passes that item's index on to the core's launch list.
        view.ConnectLaunchMenu(core.launches, [this](int item) { core.launches.Click(item); });
        editorView.Connect(core.editor);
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
    win32::Win32UserFiles userFiles;
    win32::Win32ProcessRunner processes;
    win32::Win32Timer timer;
    // Declared last, so it is built after every adapter it is handed and destroyed before any of
    // them.
    ConsoleProgram core{{settings, shell, messages, beeper, clock, environment, view, log,
                         fileDialog, notifyShell, pictures, files, editorView, registry, processes,
                         userFiles, timer}};
};

// Runs until GetMessageW returns 0 (WM_QUIT) or -1 (an error); both end the loop.
int RunMessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // For WM_QUIT, wParam holds the code given to PostQuitMessage, which becomes the program's
    // exit code.
    return static_cast<int>(message.wParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    // Before any window: a second start hands over and ends.
    win32::Win32Session session;
    start_timeline::Mark("one console per session");
    // Checked before common controls or any window are set up, so a second start opens nothing of
    // its own; the hand-over's result is this process's exit code.
    if (session.AnotherConsoleRuns()) {
        win32::Win32MessageBoxes messages;
        return HandOverStart(win32::Win32Environment().CommandLine(), session, messages);
    }
    // Registers the standard control classes, which must happen before the windows in Win32Program
    // are created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    start_timeline::Mark("common controls");
    try {
        // The program lives until WinMain returns, which is after the message loop ends.
        auto program = std::make_unique<Win32Program>(instance);
        start_timeline::Mark("windows and services");
        program->core.console.Load();
        start_timeline::Mark("console loaded and shown");
        // The hotkey is bound to the console window and declared after program, so it is destroyed
        // before program is.
        win32::Win32GlobalHotkey hotkey(program->view.Window());
        program->core.console.StartHotkey(hotkey);
        start_timeline::Mark("hotkey");
        // Declared after the hotkey, so on return it is destroyed first, then the hotkey, then
        // program.
        win32::Win32InstalledApplications applications;
        program->core.console.StartApplications(applications);
        start_timeline::Mark("applications");
        return RunMessageLoop();
    } catch (const std::exception& error) {
        // A start-up that cannot go on says why and ends with a failure code.
        MessageBoxW(nullptr, win32::WideFromUtf8(error.what()).c_str(), L"Brindlecot",
                    MB_OK | MB_ICONERROR);
        // Reached for a std::exception thrown anywhere in the try, from building the windows and
        // services through starting the applications.
        return 1;
    }
}
