#pragma once

#include "ports/environment.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot::win32 {

// Facts about the running executable and the user's desktop.
class Win32Environment final : public Environment {
public:
    std::string ProgramFolder() const override;
    std::string CommandLine() const override;
    // From the executable's version resource (file version major.minor.
    // revision.build); the build's own numbers when it has none.
    Version ProgramVersion() const override;
    char PathSeparator() const override { return '\\'; }
    std::vector<TwipsRect> WorkAreas() const override;
    char DecimalSeparator() const override;
    std::string RootFolder() const override { return "C:\\"; }
    std::string TextEditor() const override { return "notepad.exe"; }
    std::string ExpandVariables(std::string_view text) const override;
};

// The full UTF-8 path of the running executable, however long.
std::string ExecutablePath();

// What follows the program's name in a command line. The name ends at the
// first blank outside double quotes, as the C runtime reads it; exactly one
// blank after it separates the rest, so "brindlecot.exe /s" gives "/s" and
// "brindlecot.exe  /s" gives " /s".
std::string_view ArgumentsOf(std::string_view commandLine);

// The file version in a file's version resource, if it has one.
std::optional<Version> FileVersionOf(const std::string& path);

} // namespace brindlecot::win32
