#pragma once

#include "adapters/win32/win32_clock.h"
#include "adapters/win32/win32_console_window.h"
#include "adapters/win32/win32_environment.h"
#include "adapters/win32/win32_file_lookup.h"
#include "adapters/win32/win32_launch_editor.h"
#include "adapters/win32/win32_notify_icon.h"
#include "adapters/win32/win32_picture_loader.h"
#include "adapters/win32/win32_registry_store.h"
#include "console/console_program.h"
#include "support/console_fakes.h"
#include "support/fake_file_dialog_port.h"
#include "support/fake_process_runner.h"
#include "support/fake_registry.h"
#include "support/fake_timer.h"
#include "support/fake_user_files.h"
#include "support/win32_console_fixture.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace brindlecot::test {

// The console over the real Windows adapters, wired as the program wires
// it, with fakes for what would reach beyond the test (the shell, message
// boxes, the log, file dialogs, other programs). Its settings are under a
// key of the test's own, and name the skin that ships with the program.
class Win32ProgramFixture : public ::testing::Test {
protected:
    Win32ProgramFixture() {
        view.Connect(program.console);
        editorView.Connect(program.editor);
        settings.SaveSetting("Skin", "Dir", BRINDLECOT_SKINS_DIR "/default/");
        settings.SaveSetting("Skin", "Name", "default.ini");
    }
    ~Win32ProgramFixture() override {
        program.console.Unload();
        PumpMessages();
        RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str());
    }

    static std::string TestRoot() {
        std::random_device random;
        return "Software\\Brindlecot-program-test-" + std::to_string(random());
    }

    RECT WindowRect() const {
        RECT rect{};
        GetWindowRect(view.Window(), &rect);
        return rect;
    }

    std::string root_ = TestRoot();
    win32::Win32RegistryStore settings{root_};
    FakeShell shell;
    FakeMessageBoxes messages;
    FakeBeeper beeper;
    win32::Win32Clock clock;
    win32::Win32Environment environment;
    win32::Win32ConsoleWindow view{GetModuleHandleW(nullptr), nullptr};
    FakeLogViewer log;
    FakeFileDialogPort fileDialog;
    win32::Win32NotifyIconShell notifyShell;
    win32::Win32PictureLoader pictures;
    win32::Win32FileLookup files;
    win32::Win32LaunchEditor editorView{GetModuleHandleW(nullptr), view.Window()};
    FakeRegistry registry;
    FakeProcessRunner processes;
    FakeFileLookup copiedFiles;
    FakeUserFiles userFiles{copiedFiles};
    FakeTimer timer;
    ConsoleProgram program{{settings, shell, messages, beeper, clock, environment, view, log,
                            fileDialog, notifyShell, pictures, files, editorView, registry,
                            processes, userFiles, timer}};
};

} // namespace brindlecot::test
