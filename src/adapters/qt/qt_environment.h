#pragma once

#include "adapters/common/screen_units.h"
#include "adapters/qt/qt_desktop_handlers.h"
#include "ports/environment.h"

#include <QStringList>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot::qt {

// Facts about the running program and the desktop. Needs the application
// object; the screen's resolution is read once, when this is made.
class QtEnvironment final : public Environment {
public:
    // Text editors tried, in order, when the desktop names none for text
    // files.
    static const std::vector<std::string> kFallbackEditors;

    explicit QtEnvironment(DesktopHandlers handlers = DesktopHandlers());

    // The executable's folder with symbolic links resolved.
    std::string ProgramFolder() const override;
    // The arguments after the program's name, joined by spaces; one that
    // holds a space, or is empty, in double quotes.
    std::string CommandLine() const override;
    Version ProgramVersion() const override;
    char PathSeparator() const override { return '/'; }
    // Each screen's available geometry.
    std::vector<TwipsRect> WorkAreas() const override;
    char DecimalSeparator() const override;
    std::string RootFolder() const override { return "/"; }
    // The desktop's application for text files, without its file argument;
    // else the first fallback editor on the search path; else xdg-open.
    // Looked up on the first call (it may start xdg-mime), then kept.
    std::string TextEditor() const override;
    // A "%" that opens no "%NAME%" of a set variable stays, as on Windows.
    std::string ExpandVariables(std::string_view text) const override;

    // The primary screen's conversions, as the windows need them too.
    const ScreenUnits& Units() const { return units_; }

private:
    DesktopHandlers handlers_;
    ScreenUnits units_;
    mutable std::optional<std::string> textEditor_;
};

// The primary screen's logical resolution; the standard one without a screen.
ScreenUnits PrimaryScreenUnits();

// Arguments joined by spaces as they would be typed: one that holds a space,
// or is empty, in double quotes.
std::string JoinedArguments(const QStringList& arguments);

} // namespace brindlecot::qt
