#pragma once

#include "commands/help_pages.h"
#include "ports/registry.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace brindlecot {

class Environment;
class MessageBoxes;
class ProcessRunner;
class Shell;

// The largest registry value ReadRegistryValue can read, in bytes.
inline constexpr std::size_t kRegistryBufferSize = 1024;

// Reads one registry value into `result` and tells whether it could. A string
// value gives its text (an expandable one with the environment's variables
// expanded), a 32-bit number "&h" and its hexadecimal digits; a value of any
// other type reads as success and leaves `result` as it was. On failure (no
// key, no value, a value over kRegistryBufferSize bytes) `result` becomes
// empty.
bool ReadRegistryValue(Registry& registry, const Environment& environment, RegistryRoot root,
                       std::string_view keyPath, std::string_view valueName, std::string& result);

// The command line that opens `page` with the browser command. A "%1" in the
// command stands for the page; without one, the page follows the command.
std::string BrowserCommandLine(std::string_view browserCommand, std::string_view page);

// The services the opener uses.
struct HelpPagesPorts {
    Registry& registry;
    const Environment& environment;
    ProcessRunner& processes;
    Shell& shell;
    MessageBoxes& messages;
};

// Opens help pages with the browser registered for HTML files, or, when none
// is registered or it cannot be started, as the shell opens any page.
class HelpPagesOpener final : public HelpPages {
public:
    explicit HelpPagesOpener(HelpPagesPorts ports) : ports_(ports) {}

    void OpenHelpPage(std::string_view sPath) override;

private:
    // Runs the registered browser with the page; "" when it started, else
    // why not.
    std::string RunBrowser(std::string_view page);

    HelpPagesPorts ports_;
};

} // namespace brindlecot
