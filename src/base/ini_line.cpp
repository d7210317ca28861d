#include "base/ini_line.h"

namespace brindlecot {
namespace {

// A NUL byte ends a name or value but not the line: the '=' or ']' behind
// it still shapes the line.
std::string_view CutAtNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

std::string_view NamePart(std::string_view text) {
    return TrimIniBlanks(CutAtNul(text));
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool IsIniBlank(char c) {
    switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case '\x1a':
        return true;
    default:
        return false;
    }
}

std::string_view TrimIniBlanks(std::string_view text) {
    while (!text.empty() && IsIniBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsIniBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameIniName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

IniLine ParseIniLine(std::string_view line) {
    line = TrimIniBlanks(line);
    if (line.empty()) {
        return {};
    }
    // A section name runs to the last ']' of the line, so "[a]b]" names
    // "a]b"; a '[' line without any ']' is an ordinary key line.
    if (line.front() == '[') {
        if (const auto close = line.rfind(']'); close != std::string_view::npos) {
            return {IniLine::Kind::kSection, NamePart(line.substr(1, close - 1)), std::nullopt};
        }
    }
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return {IniLine::Kind::kKey, NamePart(line), std::nullopt};
    }
    return {IniLine::Kind::kKey, NamePart(line.substr(0, equals)),
            NamePart(line.substr(equals + 1))};
}

} // namespace brindlecot
