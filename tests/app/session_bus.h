#pragma once

#include "app/child_process.h"
#include "support/temp_folder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot::test {

// A session bus of the test's own (dbus-daemon), stopped when it goes.
class SessionBus {
public:
    SessionBus();
    std::string Address() const { return "unix:path=" + folder_.PathText("bus"); }

private:
    TempFolder folder_;
    std::unique_ptr<ChildProcess> daemon_;
};

// One accessible object as a screen reader reads it through AT-SPI: its
// depth below the application (its windows are 1), its role as AT-SPI names
// it ("frame", "text", "push button", ...), its name and description.
struct AccessibleObject {
    int depth = 0;
    std::string role;
    std::string name;
    std::string description;
};

// The accessibility bus on a session bus, as a desktop with a screen reader
// runs it (at-spi2-core's bus launcher and registry); programs started on the
// session bus with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 show their accessible
// objects there.
class AccessibilityBus {
public:
    explicit AccessibilityBus(const SessionBus& bus);

    // The objects of the running application with this name, in the order a
    // screen reader walks them; empty while it has shown none.
    std::vector<AccessibleObject> Objects(std::string_view application) const;

private:
    std::string sessionBus_;
    TempFolder folder_;
    std::unique_ptr<ChildProcess> launcher_;
};

} // namespace brindlecot::test
