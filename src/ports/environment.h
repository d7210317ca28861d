#pragma once

#include "ports/skinned_window.h"

#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {

struct Version {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// Facts about the program and the desktop it runs on.
class Environment {
public:
    virtual ~Environment() = default;

    // The folder that holds the executable, without a final separator.
    virtual std::string ProgramFolder() const = 0;
    // The command-line text after the program's name, exactly as given.
    virtual std::string CommandLine() const = 0;
    virtual Version ProgramVersion() const = 0;
    // "\" on Windows, "/" elsewhere.
    virtual char PathSeparator() const = 0;
    // Each screen's work area (the screen less the desktop's panels) as it
    // is now, the primary screen's first.
    virtual std::vector<TwipsRect> WorkAreas() const = 0;
    // The user's decimal separator for numbers typed in expressions.
    virtual char DecimalSeparator() const = 0;
    // The top of the file system: where file dialogs start, and what a launch
    // without a stored path runs ("C:\\" on Windows, "/" elsewhere).
    virtual std::string RootFolder() const = 0;
    // The program part of the command line that edits a text file.
    virtual std::string TextEditor() const = 0;
    // `text` with each "%NAME%" of a variable of the program's environment
    // replaced by its value, as the system expands registry values; any
    // other text stays as it is.
    virtual std::string ExpandVariables(std::string_view text) const = 0;
};

} // namespace brindlecot
