#pragma once

#include "ports/shell.h"

#include <functional>
#include <string>
#include <vector>

namespace brindlecot {

// An application as the desktop's menu lists it.
struct Application {
    std::string name;     // as the menu shows it, in the user's language
    std::string location; // the file it was found in: a desktop entry, a shortcut
    bool operator==(const Application&) const = default;
};

// The applications installed on the desktop: the desktop entries of a Linux
// desktop, the Start menu's shortcuts on Windows.
class InstalledApplications {
public:
    using Found = std::function<void(std::vector<Application>)>;

    virtual ~InstalledApplications() = default;

    // Gathers the list away from the console's thread and watches the
    // folders it comes from. `found` gets each whole list on the console's
    // thread, once gathered and again after the folders change, in the
    // order of the folders the desktop reads (the user's first).
    virtual void Watch(Found found) = 0;
    // Starts an application as the desktop's menu does.
    virtual ShellResult Open(const Application& application) = 0;
};

} // namespace brindlecot
