#include "commands/command_table.h"
#include "commands/expression.h"
#include "console/console.h"
#include "console/hotkey_text.h"
#include "console/stored_history.h"
#include "console/stored_values.h"
#include "launch/launch_menu.h"
#include "ports/console_view.h"
#include "ports/environment.h"
#include "ports/settings_store.h"
#include "ports/tray_icon.h"
#include "skin/skin_control.h"

namespace brindlecot {
namespace {

constexpr std::string_view kSettings = "Settings";

// The switches kept in "Settings", read at start-up and written at shutdown.
struct StoredFlag {
    std::string_view key;
    bool ConsoleState::*member;
    bool def;
};
constexpr StoredFlag kStoredFlags[] = {
    {"OnTop", &ConsoleState::OnTop, true},
    {"LogCommands", &ConsoleState::LogCommands, false},
    {"SysTray", &ConsoleState::SysTray, true},
    {"KeepHistory", &ConsoleState::keepHistory, false},
};

} // namespace

// Start-up, in this order: the tray icon, the saved position, the command
// words, the launches (and completion), the flags, on-top, the stored
// history, the "/s" switch and last the skin, which shows the console.
void Console::Load() {
    parts_.tray.Initialize(ports_.view.Handle(), ports_.view.IconHandle(), "Brindlecot",
                           ports_.view.TrayCallbackMessage());
    parts_.tray.ShowIcon();

    TwipsRect bounds = ports_.view.Bounds();
    bounds.left = ReadWholeNumberSetting(ports_.settings, kSettings, "MainLeft", 200);
    bounds.top = ReadWholeNumberSetting(ports_.settings, kSettings, "MainTop", 200);
    ports_.view.Move(bounds);

    state_.HistoryIndex = -1;
    parts_.commands.LoadCommands(AliasFilePath());
    parts_.launches.Load();

    for (const StoredFlag& flag : kStoredFlags) {
        state_.*flag.member = ReadFlagSetting(ports_.settings, kSettings, flag.key, flag.def);
    }
    ApplyOnTop();
    if (state_.keepHistory) {
        state_.History = ReadStoredHistory(ports_.settings);
    } else {
        ForgetStoredHistory(ports_.settings);
    }

    if (ports_.environment.CommandLine() == "/s") {
        ports_.settings.SaveSetting("Skin", "Dir", "");
        ports_.settings.SaveSetting("Skin", "Name", "");
    }
    parts_.skin.InitSkin(Placement::OnScreen);
}

void Console::Unload() {
    unloaded_ = true;
    parts_.tray.HideIcon();
    const TwipsRect bounds = ports_.view.Bounds();
    ports_.settings.SaveSetting(kSettings, "MainLeft",
                                FormatResult(static_cast<float>(bounds.left)));
    ports_.settings.SaveSetting(kSettings, "MainTop", FormatResult(static_cast<float>(bounds.top)));
    // Every setting is written, unchanged ones too, so that a user finds it
    // in the file or registry key to change it.
    for (const StoredFlag& flag : kStoredFlags) {
        ports_.settings.SaveSetting(kSettings, flag.key, FlagText(state_.*flag.member));
    }
    ports_.settings.SaveSetting(kSettings, "Hotkey",
                                ports_.settings.GetSetting(kSettings, "Hotkey", kDefaultHotkey));
    ports_.view.CloseOtherWindows();
}

} // namespace brindlecot
