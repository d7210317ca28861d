#include "commands/command_table.h"
#include "commands/expression.h"
#include "console/console.h"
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

} // namespace

// Start-up, in this order: the tray icon, the saved position, the command
// words, the launches (and completion), the flags, on-top, the "/s" switch
// and last the skin, which shows the console.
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

    state_.OnTop = ReadFlagSetting(ports_.settings, kSettings, "OnTop", true);
    state_.LogCommands = ReadFlagSetting(ports_.settings, kSettings, "LogCommands", false);
    state_.SysTray = ReadFlagSetting(ports_.settings, kSettings, "SysTray", true);
    ApplyOnTop();

    if (ports_.environment.CommandLine() == "/s") {
        ports_.settings.SaveSetting("Skin", "Dir", "");
        ports_.settings.SaveSetting("Skin", "Name", "");
    }
    parts_.skin.InitSkin(Placement::OnScreen);
}

void Console::Unload() {
    parts_.tray.HideIcon();
    const TwipsRect bounds = ports_.view.Bounds();
    ports_.settings.SaveSetting(kSettings, "MainLeft",
                                FormatResult(static_cast<float>(bounds.left)));
    ports_.settings.SaveSetting(kSettings, "MainTop", FormatResult(static_cast<float>(bounds.top)));
    ports_.settings.SaveSetting(kSettings, "OnTop", FlagText(state_.OnTop));
    ports_.settings.SaveSetting(kSettings, "LogCommands", FlagText(state_.LogCommands));
    ports_.settings.SaveSetting(kSettings, "SysTray", FlagText(state_.SysTray));
    ports_.view.CloseOtherWindows();
}

} // namespace brindlecot
