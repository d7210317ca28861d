#pragma once

#include "support/console_wiring.h"
#include "support/enter_key.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace brindlecot::test {

// A console wired to recording fakes, with a real command table and
// completion list over a program folder of its own (empty: no alias file).
class ConsoleFixture : public ::testing::Test, protected ConsoleWiring<FakeConsoleView> {
protected:
    ConsoleFixture() {
        environment.folder = programFolder.FolderText();
        environment.separator = static_cast<char>(std::filesystem::path::preferred_separator);
        view.box.onChange = [this] { console.Change(); };
        commands.LoadCommands(console.AliasFilePath());
        completion.CompleteCommand("");
    }

    // Types a line into an empty box and presses Enter, as the user does.
    void Submit(std::string_view line) {
        SetBoxQuietly(line);
        PressEnter(console);
    }
    // Puts a text into the box without completing it.
    void SetBoxQuietly(std::string_view line) {
        auto handler = std::move(view.box.onChange);
        view.box.SetText(line);
        view.box.onChange = std::move(handler);
    }
    void WriteAliasFile(std::string_view text) { programFolder.Write("commands.ini", text); }

    TempFolder programFolder;
};

} // namespace brindlecot::test
