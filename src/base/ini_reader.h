#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brindlecot {

// What ReadIni gives for a missing file, section or key and for an empty
// value. Callers compare with it exactly, letter case included.
inline constexpr std::string_view kIniMissing = "ERROR";

// Reads one value of an INI file (a UTF-8 path). The result has no leading
// spaces, keeps any trailing spaces inside quotes and is at most 199
// characters long; a value written as exactly "ERROR" cannot be told from a
// missing one. Never throws and never shows anything.
std::string ReadIni(std::string_view sPath, std::string_view sSection, std::string_view sKey);
// The same over the bytes of a file already in memory.
std::string ReadIniText(std::string_view fileBytes, std::string_view sSection,
                        std::string_view sKey);

// An INI file read once for many values: each Read gives what ReadIni gives
// for the file as it was when constructed, without opening it again.
class IniFile {
public:
    explicit IniFile(std::string_view sPath);

    std::string Read(std::string_view sSection, std::string_view sKey) const;

private:
    std::optional<std::string> bytes_; // none: the file could not be read
};

} // namespace brindlecot
