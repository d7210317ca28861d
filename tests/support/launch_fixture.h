#pragma once

#include "commands/command_table.h"
#include "console/completion.h"
#include "launch/launch_editor.h"
#include "launch/launch_list.h"
#include "support/console_fakes.h"
#include "support/fake_file_dialog_port.h"
#include "support/fake_launch_editor_view.h"
#include "support/recording_settings_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {

inline void PrintTo(const LaunchMenuItem& item, std::ostream* out) {
    *out << '"' << item.caption << '"' << (item.visible ? "" : " hidden")
         << (item.enabled ? "" : " disabled");
}

} // namespace brindlecot

namespace brindlecot::test {

// A launch list and its editor over an in-memory store and a fake dialog,
// with a real completion list over the default command words.
class LaunchFixture : public ::testing::Test {
protected:
    LaunchFixture() { commands.LoadCommands(programFolder.PathText("commands.ini")); }

    // Writes one slot as a hand-edited store may hold it: a missing name is
    // left out.
    void Store(int slot, std::string_view path, std::optional<std::string_view> name) {
        settings.SaveSetting(LaunchSection(slot), "Path", path);
        if (name) {
            settings.SaveSetting(LaunchSection(slot), "Name", *name);
        }
    }
    std::string Stored(int slot, std::string_view key) const {
        return settings.GetSetting(LaunchSection(slot), key, "<missing>");
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const LaunchMenuItem& item : list.Items()) {
            captions.push_back(item.caption);
        }
        return captions;
    }

    TempFolder programFolder; // holds no alias file
    RecordingSettingsStore settings;
    FakeMessageBoxes messages;
    FakeEnvironment environment;
    FakeFileDialogPort fileDialog;
    FakeLaunchEditorView view;
    CommandTable commands;
    PictureRef launchPicture; // the skin's picture for the editor
    CompletionList completion{list, commands};
    LaunchList list{settings, messages, editor, [this] { completion.CompleteCommand(""); }};
    LaunchEditor editor{view,       list,        settings,
                        fileDialog, environment, [this] { return launchPicture; }};
};

} // namespace brindlecot::test
