#pragma once

#include <string>
#include <string_view>

namespace brindlecot {

enum class LaunchEditing { Direct, ShowEditor };

struct LaunchMenuItem {
    std::string caption;
    bool visible = true;
    bool enabled = false;
};

// The launch menu: item i stands for stored launch i, its caption the
// launch's name. With no launches, one disabled item reads "<empty>".
class LaunchMenu {
public:
    virtual ~LaunchMenu() = default;

    // Reads the launches from the settings store into the menu, then
    // rebuilds the completion list.
    virtual void Load() = 0;
    virtual int ItemCount() const = 0;
    virtual std::string Caption(int item) const = 0;
    // The whole item, as a front end shows it; an item that does not exist
    // reads as hidden and disabled.
    virtual LaunchMenuItem Item(int item) const = 0;
    // Adds a launch: stored at once (Direct), or through the modal editor
    // prefilled with the texts (ShowEditor). The menu is rebuilt afterwards.
    virtual void NewLaunch(std::string_view sName, std::string_view sPath,
                           LaunchEditing editing) = 0;
};

} // namespace brindlecot
