/*
 * Answers the environment port from the running process and the system. It covers the executable's
 * path, folder and version resource, and the arguments after the program's name. It also gives the
 * user's decimal separator, the monitors' work areas in twips, and the expansion of environment
 * variables. Text crosses into the system as UTF-16 or the system code page and always comes back
 * as UTF-8. ExecutablePath, ArgumentsOf and FileVersionOf serve the class and are also usable on
 * their own.
 */
#include "adapters/win32/win32_environment.h"

#include "adapters/win32/win32_dpi.h"
#include "adapters/win32/win32_screen_units.h"
#include "adapters/win32/win32_text.h"

#include <windows.h>

#include <vector>

namespace brindlecot::win32 {

namespace {

constexpr DWORD kLongestPath = 32768; // the system's limit, in UTF-16 units

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::string Win32Environment::ProgramFolder() const {
    const std::string path = ExecutablePath();
    // Either separator counts. A path with none, including the empty path of a failed lookup,
    // gives an empty folder; otherwise the folder has no trailing separator.
    const auto separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string Win32Environment::CommandLine() const {
    const char* line = GetCommandLineA();
    // The ANSI line is cut to its arguments before conversion, so the program's name is never
    // converted.
    return line != nullptr ? Utf8FromAnsi(ArgumentsOf(line)) : std::string();
}

Version Win32Environment::ProgramVersion() const {
    return FileVersionOf(ExecutablePath())
        .value_or(Version{BRINDLECOT_VERSION_MAJOR, BRINDLECOT_VERSION_MINOR,
                          BRINDLECOT_VERSION_REVISION});
}

// The expression evaluator works in single characters; a separator that is
// not one byte of ASCII cannot be typed as one, so the point stands in.
char Win32Environment::DecimalSeparator() const {
    char separator[8] = {};
    const int count =
        GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
    const auto first = static_cast<unsigned char>(separator[0]);
    // The count includes the terminator, so more than 1 means at least one character; a blank,
    // control or non-ASCII first byte falls back to the point.
    return count > 1 && first > ' ' && first < 0x80 ? separator[0] : '.';
}

std::vector<TwipsRect> Win32Environment::WorkAreas() const {
    std::vector<RECT> areas;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM found) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            if (GetMonitorInfoW(monitor, &info)) {
                auto& list = *reinterpret_cast<std::vector<RECT>*>(found);
                const bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
                // The primary monitor's area goes to the front; the others keep the enumeration's
                // order behind it.
                list.insert(primary ? list.begin() : list.end(), info.rcWork);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    // Converted at the system resolution, not each monitor's, so a stored place means the same
    // spot on any screen.
    const ScreenUnits units(SystemDpi());
    std::vector<TwipsRect> twips;
    twips.reserve(areas.size());
    for (const RECT& area : areas) {
        twips.push_back(units.ToTwips(area));
    }
    return twips;
}

// The system's own expansion, in UTF-16 so that any value survives.
std::string Win32Environment::ExpandVariables(std::string_view text) const {
    const std::wstring source = WideFromUtf8(text);
    // Room for the text unchanged plus its terminator; a longer expansion reports the size it
    // needs, and the loop retries with that.
    std::wstring expanded(source.size() + 1, L'\0');
    for (;;) {
        const DWORD needed = ExpandEnvironmentStringsW(source.c_str(), expanded.data(),
                                                       static_cast<DWORD>(expanded.size()));
        if (needed == 0) {
            // On failure the text comes back exactly as given.
            return std::string(text);
        }
        if (needed <= expanded.size()) {
            expanded.resize(needed - 1); // the count includes the terminator
            return Utf8FromWide(expanded);
        }
        expanded.resize(needed);
    }
}

std::string ExecutablePath() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        // A full buffer means the path was cut.
        if (length < buffer.size() || buffer.size() >= kLongestPath) {
            return Utf8FromWide(std::wstring_view(buffer.data(), length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string_view ArgumentsOf(std::string_view commandLine) {
    bool quoted = false;
    std::size_t end = 0;
    // A quote toggles the state and stays part of the name, so in "C:\a b\x.exe" /s the space
    // inside the quotes does not end it.
    while (end < commandLine.size() && (quoted || !IsBlank(commandLine[end]))) {
        quoted = commandLine[end] == '"' ? !quoted : quoted;
        ++end;
    }
    // Skips only the one blank that ended the name; a line that is all name gives an empty view.
    return commandLine.substr(end < commandLine.size() ? end + 1 : end);
}

std::optional<Version> FileVersionOf(const std::string& path) {
    const std::wstring file = WideFromUtf8(path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> data(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data.data())) {
        return std::nullopt;
    }
    VS_FIXEDFILEINFO* info = nullptr;
    UINT infoSize = 0;
    // The root block holds the fixed-size info; a missing or short block counts as no version.
    if (!VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &infoSize) ||
        info == nullptr || infoSize < sizeof *info) {
        return std::nullopt;
    }
    // Major and minor come from the high part, the revision from the high word of the low part;
    // the build is dropped.
    return Version{HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                   HIWORD(info->dwFileVersionLS)};
}

} // namespace brindlecot::win32
