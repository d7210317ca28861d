#include "commands/command_table.h"
#include "commands/expression.h"
#include "console/console.h"
#include "console/stored_values.h"
#include "launch/launch_menu.h"
#include "platform/console_view.h"
#include "platform/environment.h"
#include "platform/settings_store.h"
#include "platform/tray_icon.h"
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
    parts_.skin.InitSkin();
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

void Console::MouseDown(MouseButton button, float x, float y) {
    drag_.Press(button, ports_.view, x, y);
}

void Console::MouseMove(float x, float y) {
    drag_.Move(ports_.view, x, y);
}

void Console::MouseUp() {
    drag_.Release();
}

void Console::DblClick() {
    CollapseToggle();
}

void Console::TrayEvent(TrayMouse event) {
    const bool normal = ports_.view.State() == WindowState::Normal;
    switch (event) {
    case TrayMouse::LeftDown:
        if (normal) {
            ports_.view.Focus();
        }
        break;
    case TrayMouse::LeftDoubleClick:
        if (normal) {
            Minimize();
        } else {
            ports_.view.Restore();
        }
        break;
    case TrayMouse::RightDown:
        CollapseToggle();
        break;
    }
}

// The console's look tells its state: collapsed while it shows the very
// picture of the collapsed look.
void Console::CollapseToggle() {
    parts_.skin.setHide(ports_.view.CurrentPicture() != parts_.skin.HiddenPicture());
}

// A drop with Shift, Ctrl or Alt held puts the quoted path into the box;
// a plain drop offers it as a new launch. Only the first file counts.
void Console::FilesDropped(std::span<const std::string> files, DropModifiers modifiers) {
    const bool onTop = state_.OnTop;
    if (!files.empty()) {
        const std::string quoted = "\"" + files.front() + "\"";
        if (modifiers == DropModifiers::Held) {
            ports_.view.CommandBox().SetText(quoted);
        } else {
            state_.OnTop = false;
            ApplyOnTop();
            parts_.launches.NewLaunch("", quoted, LaunchEditing::ShowEditor);
        }
    }
    SetOnTop(onTop);
}

} // namespace brindlecot
