/*
 * Starts the test's own D-Bus session daemon, an AT-SPI accessibility bus on top of it, and reads
 * back what a screen reader finds. AccessibilityBus takes a running SessionBus's address; Objects
 * runs the screen-reader program anew on each call and parses its output, so callers poll it.
 */
#include "app/session_bus.h"

#include "app/linux_desktop.h"
#include "app/tab_fields.h"
#include "base/file_bytes.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace brindlecot::test {

SessionBus::SessionBus() {
    ProcessOptions start;
    start.argv = {ProgramOnPath("dbus-daemon"), "--session", "--nofork", "--nopidfile",
                  "--address=" + Address()};
    daemon_ = std::make_unique<ChildProcess>(start);
    // The daemon counts as started once the file "bus" exists in its folder; otherwise a client
    // started next could find nothing to connect to.
    if (!PollUntil([&] { return std::filesystem::exists(folder_.PathText("bus")); })) {
        throw std::runtime_error("dbus-daemon did not start");
    }
}

AccessibilityBus::AccessibilityBus(const SessionBus& bus) : sessionBus_(bus.Address()) {
    ProcessOptions start;
    start.argv = {BRINDLECOT_AT_SPI_BUS_LAUNCHER, "--launch-immediately"};
    start.environment.Set("DBUS_SESSION_BUS_ADDRESS", sessionBus_);
    start.outputFile = folder_.PathText("launcher.log");
    // Not waited for, so the bus may not answer yet; this is why Objects is polled.
    launcher_ = std::make_unique<ChildProcess>(start);
}

std::vector<AccessibleObject> AccessibilityBus::Objects(std::string_view application) const {
    ProcessOptions read;
    read.argv = {BRINDLECOT_SCREEN_READER, std::string(application)};
    read.environment.Set("DBUS_SESSION_BUS_ADDRESS", sessionBus_);
    read.outputFile = folder_.PathText("objects");
    ChildProcess(read).WaitForExit(kWaitLimit);
    std::vector<AccessibleObject> objects;
    // An unreadable output file gives an empty list.
    std::istringstream lines(ReadFileBytes(read.outputFile).value_or(std::string()));
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> fields = TabFields(line);
        // Lines without exactly four tab-separated fields are skipped; the first is parsed as the
        // depth, so "1" gives depth 1.
        if (fields.size() == 4) {
            objects.push_back({std::stoi(fields[0]), fields[1], fields[2], fields[3]});
        }
    }
    return objects;
}

} // namespace brindlecot::test
