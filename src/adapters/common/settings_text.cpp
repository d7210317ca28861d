/*
 * Splits settings text into lines, drops a carriage return from each, and keeps the lines that
 * IsWholeLine accepts. IsText refuses bad UTF-8 and control characters other than tab. Trimmed
 * strips blanks before the line's kind is judged. Only the first bad line is named, counting from
 * 1.
 */
#include "adapters/common/settings_text.h"

#include "base/utf8.h"

namespace brindlecot {
namespace {

bool IsText(std::string_view line) {
    while (!line.empty()) {
        const auto c = static_cast<unsigned char>(line[0]);
        const std::size_t length = Utf8CharacterLength(line);
        // A length of zero ends the walk as unreadable. Testing the lead byte is enough for
        // control characters, since they are single bytes below 0x80.
        if (length == 0 || (c < 0x20 && c != '\t') || c == 0x7F) {
            return false;
        }
        line.remove_prefix(length);
    }
    return true;
}

std::string_view Trimmed(std::string_view line) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

bool IsWholeLine(std::string_view line) {
    if (!IsText(line)) {
        return false;
    }
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.starts_with(';') || trimmed.starts_with('#')) {
        return true;
    }
    if (trimmed.starts_with('[')) {
        // A section must close on its own line: "[main" is taken as a line cut short.
        return trimmed.ends_with(']');
    }
    const auto equals = trimmed.find('=');
    // A key needs at least one character before "=": "=x" is refused and "key=" is kept.
    return equals != std::string_view::npos && equals > 0;
}

} // namespace

SettingsTextCheck CheckSettingsText(std::string_view text) {
    SettingsTextCheck check;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line feed is still checked. Text that ends in "\n" gives no extra
        // empty line, because the loop stops once the text is empty.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (IsWholeLine(line)) {
            // A bad line is left out of wholeLines, but the count goes on, so the message names
            // the line as it stands in the file.
            check.wholeLines.append(line).push_back('\n');
        } else if (check.damage.empty()) {
            check.damage = "line " + std::to_string(number) + " cannot be read";
        }
    }
    return check;
}

} // namespace brindlecot
