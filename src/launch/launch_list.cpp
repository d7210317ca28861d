/*
 * Keeps the stored launches and the menu items in step, with item index equal to slot number.
 * Reload resets the menu to its placeholder and reads slots from the settings store in order until
 * one has no path. Adding and editing go through the modal editor or setLaunch and always end with
 * Reload, so the store is what the menu shows. The onReloaded callback runs after each load.
 */
#include "launch/launch_list.h"

#include "launch/launch_editor.h"
#include "ports/message_boxes.h"
#include "ports/settings_store.h"

#include <utility>

namespace brindlecot {

std::string LaunchSection(int slot) {
    // Example: slot 12 gives "Launch12".
    return "Launch" + std::to_string(slot);
}

LaunchList::LaunchList(SettingsStore& settings, MessageBoxes& messages, LaunchEditor& editor,
                       std::function<void()> onReloaded)
    : settings_(settings), messages_(messages), editor_(editor),
      onReloaded_(std::move(onReloaded)) {}

// Also safe to call again: the menu is cleared before it is filled.
void LaunchList::Load() {
    Reload();
}

std::string LaunchList::Caption(int item) const {
    // Out-of-range items, negative ones included, read as an empty caption.
    if (item < 0 || item >= ItemCount()) {
        return {};
    }
    return items_[static_cast<std::size_t>(item)].caption;
}

LaunchMenuItem LaunchList::Item(int item) const {
    if (item < 0 || item >= ItemCount()) {
        // Hidden and disabled, as LaunchMenu::Item promises.
        return {{}, false, false};
    }
    return items_[static_cast<std::size_t>(item)];
}

// The list is the run of slots up to the first without a path; a later slot
// with a path is not part of it.
void LaunchList::LoadLaunches() {
    int slot = 0;
    for (; slot < kMaxLaunches; ++slot) {
        const std::string section = LaunchSection(slot);
        LaunchEntry& launch = launches_[static_cast<std::size_t>(slot)];
        // The path is read first; an empty path ends the list even when a Name is stored for that
        // slot.
        launch.path = settings_.GetSetting(section, "Path", "");
        if (launch.path.empty()) {
            break;
        }
        if (slot > 0) {
            // Slot 0 reuses placeholder item 0 and each later slot appends one, so items_[slot]
            // always exists here.
            items_.emplace_back();
        }
        LaunchMenuItem& item = items_[static_cast<std::size_t>(slot)];
        // Visible and enabled; a missing name reads "Program".
        item = {settings_.GetSetting(section, "Name", "Program"), true, true};
        launch.name = item.caption;
    }
    // The loop stops at kMaxLaunches (255), so the count fits in 8 bits.
    nextLaunch_ = static_cast<std::uint8_t>(slot);
    if (onReloaded_) {
        onReloaded_();
    }
}

// Item 0 stays, as the placeholder; its visibility is left as it is.
void LaunchList::ClearLaunchMenu() {
    // Keeps item 0 and drops the rest; LoadLaunches rebuilds them.
    items_.resize(1);
    items_[0].caption = kEmptyCaption;
    items_[0].enabled = false;
}

void LaunchList::Reload() {
    ClearLaunchMenu();
    LoadLaunches();
}

void LaunchList::setLaunch(std::uint8_t LaunchNumber, std::string_view sPath,
                           std::string_view sName) {
    // launches_ has 256 entries, so every 8-bit slot is in range.
    launches_[LaunchNumber] = {std::string(sName), std::string(sPath)};
    const std::string section = LaunchSection(LaunchNumber);
    settings_.SaveSetting(section, "Path", sPath);
    settings_.SaveSetting(section, "Name", sName);
}

void LaunchList::NewLaunch(std::string_view sName, std::string_view sPath, LaunchEditing editing) {
    // Full at 255 launches; slot 255 is never given out.
    if (nextLaunch_ >= kMaxLaunches) {
        ShowError("Error: the launch list is full.");
    } else if (editing == LaunchEditing::ShowEditor) {
        // Edit returns only after the dialog closes, so the reload below sees whatever the editor
        // saved.
        editor_.Edit(nextLaunch_, RemoveButton::Disabled, sName, sPath, EditorOwner::Console);
    } else if (!sName.empty() && !sPath.empty()) {
        setLaunch(nextLaunch_, sPath, sName);
    } else {
        ShowError("Error: launch not set.");
    }
    // Runs on every branch, errors included.
    Reload();
}

void LaunchList::Click(int item) {
    // With no launches, item 0 is the disabled placeholder, so clicking it does nothing.
    if (item < 0 || item >= ItemCount() || !items_[static_cast<std::size_t>(item)].enabled) {
        return;
    }
    // A copy, so the texts given to Edit stay valid if the editor assigns to launches_ through
    // setLaunch.
    const LaunchEntry launch = launches_[static_cast<std::size_t>(item)];
    editor_.Edit(static_cast<std::uint8_t>(item), RemoveButton::Enabled, launch.name, launch.path,
                 EditorOwner::Menu);
    Reload();
}

void LaunchList::ShowError(std::string_view text) {
    messages_.Show(text, Buttons::Ok, BoxIcon::Exclamation, "Error");
}

} // namespace brindlecot
