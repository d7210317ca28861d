#pragma once

#include "launch/launch_menu.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {

class LaunchEditor;
class MessageBoxes;
class SettingsStore;

inline constexpr int kLaunchSlots = 256;
// The count of launches must fit in 8 bits, so the last slot stays free.
inline constexpr int kMaxLaunches = kLaunchSlots - 1;

struct LaunchEntry {
    std::string name; // also the caption of its menu item
    std::string path; // the command line that is run
};

// The stored launches and the launch menu that mirrors them: item i stands
// for launch i. Every change ends with a full reload from the settings store,
// which also rebuilds the completion list.
class LaunchList final : public LaunchMenu {
public:
    static constexpr std::string_view kMenuCaption = "&Edit Launch";
    static constexpr std::string_view kEmptyCaption = "<empty>";

    LaunchList(SettingsStore& settings, MessageBoxes& messages, LaunchEditor& editor,
               std::function<void()> onReloaded);

    void Load() override;
    int ItemCount() const override { return static_cast<int>(items_.size()); }
    std::string Caption(int item) const override;
    LaunchMenuItem Item(int item) const override;
    void NewLaunch(std::string_view sName, std::string_view sPath, LaunchEditing editing) override;

    // Stores one launch in memory and in the settings store, as given; the
    // menu is left for the caller to reload.
    void setLaunch(std::uint8_t LaunchNumber, std::string_view sPath, std::string_view sName);
    // The user picked menu item `item`: edits its launch. Items that do not
    // exist or are disabled do nothing.
    void Click(int item);

    // What a front end builds its pop-up menu from, in order.
    const std::vector<LaunchMenuItem>& Items() const { return items_; }
    const std::array<LaunchEntry, kLaunchSlots>& Launches() const { return launches_; }
    // The number of launches, which is also the first free slot.
    std::uint8_t nextLaunch() const { return nextLaunch_; }

private:
    void LoadLaunches();
    void ClearLaunchMenu();
    void Reload();
    void ShowError(std::string_view text);

    SettingsStore& settings_;
    MessageBoxes& messages_;
    LaunchEditor& editor_;
    std::function<void()> onReloaded_;
    std::array<LaunchEntry, kLaunchSlots> launches_{};
    std::uint8_t nextLaunch_ = 0;
    std::vector<LaunchMenuItem> items_{{std::string(kEmptyCaption), true, false}};
};

// The settings-store section of a launch slot: "Launch0", "Launch1", ...
std::string LaunchSection(int slot);

} // namespace brindlecot
