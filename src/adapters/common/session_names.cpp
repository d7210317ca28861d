/*
 * Builds the name of a user's per-display socket from the user number and the display text, and
 * the fallback folder that holds it. The two functions are independent and keep no state.
 */
#include "adapters/common/session_names.h"

namespace brindlecot {
namespace {

bool Kept(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-';
}

// "host:0.1" is "host:0": the part after the last ":" up to its ".".
std::string_view WithoutScreen(std::string_view display) {
    const auto colon = display.rfind(':');
    if (colon == std::string_view::npos) {
        return display;
    }
    // The search starts at the last colon, so dots in a host name stay: "my.host:0.1" gives
    // "my.host:0".
    const auto dot = display.find('.', colon);
    return dot == std::string_view::npos ? display : display.substr(0, dot);
}

} // namespace

std::string SessionSocketName(unsigned user, std::string_view display) {
    std::string name = "brindlecot-" + std::to_string(user);
    display = WithoutScreen(display);
    // Only one leading ":" goes. An empty display, or a bare ":", gives just "brindlecot-1000"
    // with no trailing "-".
    if (!display.empty() && display.front() == ':') {
        display.remove_prefix(1);
    }
    if (display.empty()) {
        return name;
    }
    name += '-';
    for (const char c : display) {
        name += Kept(c) ? c : '_';
    }
    return name;
}

std::string FallbackSessionFolder(std::string_view temporaryFolder, unsigned user) {
    std::string folder(temporaryFolder.empty() ? "/tmp" : temporaryFolder);
    // Trailing slashes go so that "/tmp/" gives "/tmp/brindlecot-1000". The size test leaves a
    // lone "/" in place.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder + "/brindlecot-" + std::to_string(user);
}

} // namespace brindlecot
