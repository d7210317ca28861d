#include "commands/command_table.h"
#include "commands/expression.h"
#include "console/completion.h"
#include "console/console.h"
#include "console/hotkey_text.h"
#include "console/stored_history.h"
#include "console/stored_values.h"
#include "launch/launch_menu.h"
#include "ports/console_view.h"
#include "ports/environment.h"
#include "ports/settings_store.h"
#include "ports/timer.h"
#include "ports/tray_icon.h"
#include "skin/skin_control.h"

#include <chrono>
#include <iterator>
#include <string>
#include <utility>

namespace brindlecot {
namespace {

constexpr std::string_view kSettings = "Settings";

// How long after a change it is written: soon enough that a crash or a lost
// display loses little, late enough that a burst of changes is one write.
constexpr std::chrono::milliseconds kSaveDelay{500};

// The switches kept in "Settings", read at start-up and written when they
// change and at shutdown.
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
    {"Applications", &ConsoleState::listApplications, false},
};
static_assert(std::size(kStoredFlags) <= 32, "SwitchValues holds one bit per switch");

std::string PlaceText(int twips) {
    return FormatResult(static_cast<float>(twips));
}

} // namespace

// Start-up, in this order: the saved position, the flags and on-top, the
// "/s" switch, then the skin, which shows the console. What the first frame
// does not need comes after it: the command words, the launches (and
// completion), the stored history and last the tray icon. No key reaches the
// console before all of them are in place: keys are handled once start-up
// has returned to the event loop. A start whose skin choice was given up
// has closed the console and loads nothing more.
void Console::Load() {
    TwipsRect bounds = ports_.view.Bounds();
    bounds.left = ReadWholeNumberSetting(ports_.settings, kSettings, "MainLeft", 200);
    bounds.top = ReadWholeNumberSetting(ports_.settings, kSettings, "MainTop", 200);
    ports_.view.Move(bounds);
    for (const StoredFlag& flag : kStoredFlags) {
        state_.*flag.member = ReadFlagSetting(ports_.settings, kSettings, flag.key, flag.def);
    }
    ApplyOnTop();
    life_ = Life::Running;

    if (ports_.environment.CommandLine() == "/s") {
        ports_.settings.SaveSetting("Skin", "Dir", "");
        ports_.settings.SaveSetting("Skin", "Name", "");
    }
    if (parts_.skin.InitSkin(Placement::OnScreen) == SkinLoad::Abandoned) {
        return;
    }

    state_.HistoryIndex = -1;
    parts_.commands.LoadCommands(AliasFilePath());
    parts_.launches.Load();
    if (state_.keepHistory) {
        state_.History = ReadStoredHistory(ports_.settings);
    } else {
        ForgetStoredHistory(ports_.settings);
    }

    parts_.tray.Initialize(ports_.view.Handle(), ports_.view.IconHandle(), "Brindlecot",
                           ports_.view.TrayCallbackMessage());
    parts_.tray.ShowIcon();
}

void Console::StartApplications(InstalledApplications& installed) {
    if (life_ == Life::Unloaded || !state_.listApplications) {
        return;
    }
    installed_ = &installed;
    parts_.completion.ListApplications({});
    installed.Watch([this](std::vector<Application> applications) {
        parts_.completion.ListApplications(std::move(applications));
    });
}

void Console::Unload() {
    life_ = Life::Unloaded;
    ports_.timer.Stop();
    parts_.tray.HideIcon();
    // Every setting is written, unchanged ones too, so that a user finds it
    // in the file or registry key to change it.
    SavePlace(Values::Every);
    SaveSwitches(Values::Every);
    ports_.settings.SaveSetting(kSettings, "Hotkey",
                                ports_.settings.GetSetting(kSettings, "Hotkey", kDefaultHotkey));
    ports_.view.CloseOtherWindows();
}

void Console::Quit() {
    ports_.view.Close();
}

void Console::WindowMoved() {
    if (!drag_.Dragging()) {
        SaveSoon();
    }
}

std::uint32_t Console::SwitchValues() const {
    std::uint32_t values = 0;
    for (std::size_t i = 0; i < std::size(kStoredFlags); ++i) {
        values |= static_cast<std::uint32_t>(state_.*kStoredFlags[i].member) << i;
    }
    return values;
}

// Each change starts the wait anew: a move is written once it has ended.
void Console::SaveSoon() {
    if (life_ == Life::Running) {
        ports_.timer.Start(kSaveDelay, [this] {
            SavePlace(Values::Changed);
            SaveSwitches(Values::Changed);
        });
    }
}

// A window the desktop places has no place the program can know: what
// Bounds gives is only what the program last asked for, so the stored place
// stays as it was.
void Console::SavePlace(Values values) {
    if (ports_.view.PlacedBy() == WindowPlacing::Desktop) {
        return;
    }
    const TwipsRect bounds = ports_.view.Bounds();
    const std::string left = PlaceText(bounds.left);
    const std::string top = PlaceText(bounds.top);
    if (values == Values::Changed &&
        ports_.settings.GetSetting(kSettings, "MainLeft", "") == left &&
        ports_.settings.GetSetting(kSettings, "MainTop", "") == top) {
        return;
    }
    ports_.settings.SaveSetting(kSettings, "MainLeft", left);
    ports_.settings.SaveSetting(kSettings, "MainTop", top);
}

void Console::SaveSwitches(Values values) {
    for (const StoredFlag& flag : kStoredFlags) {
        const std::string_view text = FlagText(state_.*flag.member);
        if (values == Values::Every ||
            ports_.settings.GetSetting(kSettings, flag.key, "") != text) {
            ports_.settings.SaveSetting(kSettings, flag.key, text);
        }
    }
}

} // namespace brindlecot
