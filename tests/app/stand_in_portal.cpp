#include "app/stand_in_portal.h"

#include "app/linux_desktop.h"

#include <sstream>
#include <stdexcept>
#include <utility>

namespace brindlecot::test {

StandInPortal::StandInPortal(std::string busAddress, PortalAnswer answer)
    : bus_(std::move(busAddress)) {
    ProcessOptions start;
    start.argv = {BRINDLECOT_GLOBAL_SHORTCUTS_PORTAL};
    if (answer == PortalAnswer::Refuses) {
        start.argv.emplace_back("--refuse");
    }
    start.environment.Set("DBUS_SESSION_BUS_ADDRESS", bus_);
    start.outputFile = folder_.PathText("output");
    process_ = std::make_unique<ChildProcess>(start);
    if (!PollUntil([&] { return folder_.Read("output").value_or("").find("ready\n") == 0; })) {
        throw std::runtime_error("the stand-in portal did not start: " +
                                 folder_.Read("output").value_or(""));
    }
}

std::vector<std::string> StandInPortal::Calls() const {
    std::vector<std::string> calls;
    std::istringstream lines(folder_.Read("output").value_or(""));
    for (std::string line; std::getline(lines, line);) {
        // The start marker is not a call.
        if (line != "ready") {
            calls.push_back(line);
        }
    }
    return calls;
}

std::string StandInPortal::WaitForCall(std::string_view start) const {
    std::string found;
    PollUntil([&] {
        for (const std::string& call : Calls()) {
            if (call.starts_with(start)) {
                found = call;
                return true;
            }
        }
        return false;
    });
    // When PollUntil gives up, found was never set and stays "", the answer the header promises on
    // timeout.
    return found;
}

void StandInPortal::Press(const std::string& id, const std::string& activationToken) const {
    ProcessOptions call;
    call.argv = {ProgramOnPath("dbus-send"),
                 "--bus=" + bus_,
                 "--type=method_call",
                 "--print-reply",
                 "--dest=org.freedesktop.portal.Desktop",
                 "/StandIn",
                 "org.brindlecot.StandIn.Press",
                 "string:" + id,
                 "string:" + activationToken};
    if (ChildProcess(call).WaitForExit(kWaitLimit) != 0) {
        throw std::runtime_error("the stand-in portal did not take the press");
    }
}

} // namespace brindlecot::test
