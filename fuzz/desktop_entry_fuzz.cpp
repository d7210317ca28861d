// Fuzzes the desktop-entry reader with arbitrary file text.

#include "adapters/common/desktop_entry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using brindlecot::DesktopEntryCommand;
using brindlecot::FileArgument;

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The console splits a command line at spaces outside double quotes, which
// it knows no escape for: quotes must come in pairs.
void CheckCommand(const std::optional<std::string>& command) {
    if (command) {
        Check(!command->empty());
        Check(std::count(command->begin(), command->end(), '"') % 2 == 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> placeholder =
        DesktopEntryCommand(text, FileArgument::Placeholder);
    const std::optional<std::string> omitted = DesktopEntryCommand(text, FileArgument::Omitted);
    CheckCommand(placeholder);
    CheckCommand(omitted);
    // Leaving the file out never makes a command out of nothing.
    Check(!omitted || placeholder);
    return 0;
}
