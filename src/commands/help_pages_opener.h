#pragma once

#include "commands/help_pages.h"
#include "ports/registry.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace brindlecot {

class MessageBoxes;
class ProcessRunner;

// The largest registry value ReadRegistryValue can read, in bytes.
inline constexpr std::size_t kRegistryBufferSize = 1024;

// Reads one registry value into `result` and tells whether it could. A string
// value gives its text, a 32-bit number "&h" and its hexadecimal digits; a
// value of any other type reads as success and leaves `result` as it was. On
// failure (no key, no value, a value over kRegistryBufferSize bytes) `result`
// becomes empty.
bool ReadRegistryValue(Registry& registry, RegistryRoot root, std::string_view keyPath,
                       std::string_view valueName, std::string& result);

// The command line that opens `page` with the browser command. A "%1" in the
// command stands for the page; without one, the page follows the command.
std::string BrowserCommandLine(std::string_view browserCommand, std::string_view page);

// Opens help pages with the browser registered for HTML files.
class HelpPagesOpener final : public HelpPages {
public:
    HelpPagesOpener(Registry& registry, ProcessRunner& processes, MessageBoxes& messages)
        : registry_(registry), processes_(processes), messages_(messages) {}

    void OpenHelpPage(std::string_view sPath) override;

private:
    Registry& registry_;
    ProcessRunner& processes_;
    MessageBoxes& messages_;
};

} // namespace brindlecot
