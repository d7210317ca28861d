#pragma once

#include <optional>
#include <string_view>

namespace brindlecot {

// One line of an INI file (without its line break), as the platform's
// profile reader understands it. There are no comment lines: a line such as
// "; note=x" is a key named "; note", which nobody asks for.
struct IniLine {
    enum class Kind { kBlank, kSection, kKey };

    Kind kind = Kind::kBlank;
    // The section or key name, blanks around it removed.
    std::string_view name;
    // The text behind the first '=' with blanks around it removed; a key line
    // without '=' has none.
    std::optional<std::string_view> value;
};

IniLine ParseIniLine(std::string_view line);

// Blanks are space, tab, vertical tab, form feed, CR, LF and Ctrl-Z (an old
// end-of-file mark); a no-break space is no blank.
bool IsIniBlank(char c);
std::string_view TrimIniBlanks(std::string_view text);

// Section and key names match regardless of ASCII letter case.
bool SameIniName(std::string_view a, std::string_view b);

} // namespace brindlecot
