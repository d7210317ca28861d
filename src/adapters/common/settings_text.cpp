#include "adapters/common/settings_text.h"

namespace brindlecot {
namespace {

// The length of the UTF-8 character at the start of `text`, or 0 when it
// is no valid one (overlong forms and surrogates included).
std::size_t Utf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

bool IsText(std::string_view line) {
    while (!line.empty()) {
        const auto c = static_cast<unsigned char>(line[0]);
        const std::size_t length = Utf8Length(line);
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
        return trimmed.ends_with(']');
    }
    const auto equals = trimmed.find('=');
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
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (IsWholeLine(line)) {
            check.wholeLines.append(line).push_back('\n');
        } else if (check.damage.empty()) {
            check.damage = "line " + std::to_string(number) + " cannot be read";
        }
    }
    return check;
}

} // namespace brindlecot
