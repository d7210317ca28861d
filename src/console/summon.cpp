/*
 * Handles the console's global hotkey and requests to bring it forward. StartHotkey reads the
 * "Hotkey" setting, stops silently when it is blank, reports a text it cannot parse, and otherwise
 * registers the key and hands the answer to HotkeyAnswered. HotkeyPressed hides an active console
 * or calls Summon. Summon defers to an open modal window, and otherwise expands, restores and
 * focuses the console and selects the command box. Both entry points do nothing once life_ is
 * Unloaded.
 */
#include "console/console.h"
#include "console/hotkey_text.h"
#include "ports/console_view.h"
#include "ports/global_hotkey.h"
#include "ports/message_boxes.h"
#include "ports/settings_store.h"
#include "skin/skin_control.h"

#include <string>

namespace brindlecot {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

constexpr std::string_view kWithoutHotkey =
    " The console runs without a hotkey until it starts again.";

} // namespace

void Console::StartHotkey(GlobalHotkey& hotkey) {
    if (life_ == Life::Unloaded) {
        return; // closed while it started: the skin choice was given up
    }
    // The text is kept in hotkeyText_ so that HotkeyAnswered can quote it in its messages.
    hotkeyText_ = ports_.settings.GetSetting("Settings", "Hotkey", kDefaultHotkey);
    if (IsNoHotkey(hotkeyText_)) {
        return;
    }
    const std::optional<Hotkey> key = ReadHotkey(hotkeyText_);
    if (!key) {
        ReportHotkeyProblem(
            "The setting \"Hotkey\" names no key the console can use: " + Quoted(hotkeyText_) +
            ". Write one or more of Ctrl, Alt, Shift and Win, then a key, joined by \"+\", "
            "such as \"Ctrl+Alt+Space\"; without Ctrl, Alt or Win only F1 to F24 serve.");
        return;
    }
    HotkeyAnswered(hotkey.Register(*key));
}

void Console::HotkeyAnswered(HotkeyRegistration answer) {
    if (life_ == Life::Unloaded) {
        return;
    }
    switch (answer) {
    case HotkeyRegistration::Registered:
    // These answers show nothing; only Taken and NotOnKeyboard reach the user.
    case HotkeyRegistration::Unsupported:
    case HotkeyRegistration::Pending:
        return;
    case HotkeyRegistration::Taken:
        ReportHotkeyProblem("The key " + Quoted(hotkeyText_) +
                            " of the setting \"Hotkey\" is held by another program.");
        return;
    case HotkeyRegistration::NotOnKeyboard:
        ReportHotkeyProblem("The key " + Quoted(hotkeyText_) +
                            " of the setting \"Hotkey\" is not on this keyboard.");
        return;
    }
}

void Console::ReportHotkeyProblem(const std::string& problem) {
    // Every hotkey problem ends with the same note that the console now runs without a hotkey.
    ports_.messages.Show(problem + std::string(kWithoutHotkey), Buttons::Ok, BoxIcon::Exclamation,
                         kTitle);
}

void Console::HotkeyPressed() {
    // The key toggles: with the console active, expanded and no modal window open it minimizes; in
    // any other case it summons.
    if (!ports_.view.HasModalWindow() && ports_.view.IsActive() && !Collapsed()) {
        Minimize();
        return;
    }
    Summon();
}

void Console::HandOver(HandOverRequest request) {
    // A Summon request goes ahead even with a modal window open; Summon itself then brings that
    // window forward.
    if (request == HandOverRequest::Summon) {
        Summon();
        return;
    }
    // A skin chosen now would change the console under the open window.
    if (ports_.view.HasModalWindow()) {
        return;
    }
    Summon();
    ChooseSkin();
}

void Console::Summon() {
    // With a modal window open, the console is left as it is and only that window is activated.
    if (ports_.view.HasModalWindow()) {
        ports_.view.ActivateModalWindow();
        return;
    }
    if (Collapsed()) {
        parts_.skin.setHide(false);
    }
    RestoreWindow();
    ports_.view.Focus();
    TextBox& box = ports_.view.CommandBox();
    // Selecting the whole line means the first key typed replaces the previous command.
    box.Select(0, static_cast<int>(box.Text().size()));
}

} // namespace brindlecot
