#include "commands/help_pages_opener.h"

#include "ports/environment.h"
#include "ports/message_boxes.h"
#include "ports/process_runner.h"
#include "ports/shell.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace brindlecot {
namespace {

constexpr std::string_view kBrowserKey = "htmlfile\\shell\\open\\command";
constexpr std::string_view kPlaceholder = "%1";

// Bytes from the last to the first, two upper-case hexadecimal digits each.
std::string HexFromLastByte(std::span<const std::uint8_t> data) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text = "&h";
    for (auto byte = data.rbegin(); byte != data.rend(); ++byte) {
        text.push_back(kDigits[*byte >> 4]);
        text.push_back(kDigits[*byte & 0xF]);
    }
    return text;
}

// Whether the text before `position` leaves an open double quote.
bool InsideQuotes(std::string_view text, std::size_t position) {
    bool inside = false;
    for (std::size_t i = 0; i < position; ++i) {
        if (text[i] == '"') {
            inside = !inside;
        }
    }
    return inside;
}

// A command of blanks alone would run the page itself as a program.
bool IsUsable(std::string_view browserCommand) {
    return browserCommand.find_first_not_of(" \t") != std::string_view::npos;
}

} // namespace

bool ReadRegistryValue(Registry& registry, const Environment& environment, RegistryRoot root,
                       std::string_view keyPath, std::string_view valueName, std::string& result) {
    // Reading needs no more than the right to query values; asking for more
    // would shut out users who may only read the key.
    const RegistryOpenResult opened = registry.OpenKey(root, keyPath, kKeyQueryValue);
    if (opened.status != kRegistrySuccess) {
        result.clear();
        return false;
    }
    std::array<std::uint8_t, kRegistryBufferSize> buffer{};
    const RegistryQueryResult query = registry.QueryValue(opened.key, valueName, buffer);
    if (query.status != kRegistrySuccess) {
        result.clear();
        registry.CloseKey(opened.key);
        return false;
    }
    std::span<const std::uint8_t> data(buffer.data(),
                                       std::min<std::size_t>(query.size, buffer.size()));
    // Only one zero byte goes, the terminator a string is usually stored with.
    if (!data.empty() && data.back() == 0) {
        data = data.first(data.size() - 1);
    }
    if (query.type == kRegSz) {
        result.assign(data.begin(), data.end());
    } else if (query.type == kRegExpandSz) {
        result = environment.ExpandVariables(std::string(data.begin(), data.end()));
    } else if (query.type == kRegDword) {
        result = HexFromLastByte(data);
    }
    registry.CloseKey(opened.key);
    return true;
}

// A quoted placeholder already has its quotes; a bare one gets them, so that
// a page path with spaces stays one argument.
std::string BrowserCommandLine(std::string_view browserCommand, std::string_view page) {
    const std::string quotedPage = "\"" + std::string(page) + "\"";
    if (browserCommand.find(kPlaceholder) == std::string_view::npos) {
        return std::string(browserCommand) + " " + quotedPage;
    }
    std::string line;
    std::size_t from = 0;
    for (auto at = browserCommand.find(kPlaceholder); at != std::string_view::npos;
         at = browserCommand.find(kPlaceholder, from)) {
        line.append(browserCommand.substr(from, at - from));
        line.append(InsideQuotes(browserCommand, at) ? std::string(page) : quotedPage);
        from = at + kPlaceholder.size();
    }
    line.append(browserCommand.substr(from));
    return line;
}

void HelpPagesOpener::OpenHelpPage(std::string_view sPath) {
    const std::string browserFailure = RunBrowser(sPath);
    if (browserFailure.empty()) {
        return;
    }
    // Current systems often register no browser command, or one naming a
    // browser since removed, yet open pages fine by their file type.
    const ShellResult opened = ports_.shell.Execute(sPath, "");
    if (opened.ok) {
        return;
    }
    std::string text = browserFailure + "\n\nOpening the page by its file type failed too";
    text += opened.error.empty() ? "." : ": " + opened.error;
    ports_.messages.Show(text, Buttons::Ok, BoxIcon::Exclamation, "Error");
}

std::string HelpPagesOpener::RunBrowser(std::string_view page) {
    std::string browserCommand;
    if (!ReadRegistryValue(ports_.registry, ports_.environment, RegistryRoot::ClassesRoot,
                           kBrowserKey, "", browserCommand) ||
        !IsUsable(browserCommand)) {
        return "No browser is registered for HTML files.";
    }
    const std::string commandLine = BrowserCommandLine(browserCommand, page);
    const RunResult run = ports_.processes.Run(commandLine, ShowWindow::Normal);
    if (run.ok) {
        return {};
    }
    std::string failure = "Could not run " + commandLine;
    failure += run.error.empty() ? "." : ": " + run.error;
    return failure;
}

} // namespace brindlecot
