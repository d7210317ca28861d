/*
 * Tests the Win32 environment and clock adapters against the live system: how the argument part of
 * a command line is split off, how environment variables are expanded, and what is reported about
 * the program's folder, version, separators and editor. Dates and times are checked in the user's
 * locale. Each test stands alone, and the one that sets a variable deletes it again before it
 * ends.
 */
#include "adapters/win32/win32_clock.h"
#include "adapters/win32/win32_environment.h"
#include "adapters/win32/win32_text.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace brindlecot {
namespace {

// Each row pairs a whole command line with the arguments left after the program name and one blank
// or tab. A second blank is kept, so "brindlecot.exe  /s" gives " /s", and a quote that never
// closes makes the rest of the line part of the name.
TEST(Win32Environment, ArgumentsFollowTheProgramNameAndOneBlank) {
    const struct {
        const char* line;
        const char* arguments;
    } rows[] = {
        {"brindlecot.exe /s", "/s"},
        {"brindlecot.exe  /s", " /s"},
        {"brindlecot.exe", ""},
        {"brindlecot.exe ", ""},
        {"brindlecot.exe\t/s", "/s"},
        {"\"C:\\Program Files\\Brindlecot\\brindlecot.exe\" /s", "/s"},
        // As for the C runtime, the name goes on after its closing quote.
        {"\"C:\\Program Files\\Brindlecot\\brindlecot.exe\"/s", ""},
        {"C:\\a\" b\"\\brindlecot.exe /s x", "/s x"}, // quotes inside the name
        {"\"C:\\unclosed quote\\brindlecot.exe /s", ""},
        {"", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(win32::ArgumentsOf(row.line), row.arguments) << row.line;
    }
}

TEST(Win32Environment, ExpandsVariablesAsTheSystemDoes) {
    // 400 copies of é expand to far more text than the 19-character reference, and as UTF-8 they
    // make 800 bytes.
    SetEnvironmentVariableW(L"BRINDLECOT_LONG", std::wstring(400, L'\u00E9').c_str());
    char windows[MAX_PATH] = {};
    ASSERT_GT(GetWindowsDirectoryA(windows, sizeof windows), 0u);
    const win32::Win32Environment environment;
    EXPECT_EQ(environment.ExpandVariables("\"%SystemRoot%\\b.exe\" %1"),
              "\"" + win32::Utf8FromAnsi(windows) + "\\b.exe\" %1");
    // An unset variable and a lone percent sign are left exactly as written.
    EXPECT_EQ(environment.ExpandVariables("%BRINDLECOT_UNSET% 100%"), "%BRINDLECOT_UNSET% 100%");
    // Longer than the text it came from, and not ASCII.
    std::string long_;
    for (int i = 0; i < 400; ++i) {
        long_ += "\xC3\xA9";
    }
    // The lowercase name still matches, because Windows environment names are not case-sensitive.
    EXPECT_EQ(environment.ExpandVariables("<%brindlecot_long%>"), "<" + long_ + ">");
    // Passing nullptr deletes the variable so that it does not reach later tests.
    SetEnvironmentVariableW(L"BRINDLECOT_LONG", nullptr);
}

TEST(Win32Environment, DescribesThisProgramAndTheDesktop) {
    const win32::Win32Environment environment;
    const std::string folder = environment.ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
    const std::wstring wideFolder = win32::WideFromUtf8(folder);
    EXPECT_TRUE(std::filesystem::is_directory(wideFolder));
    // This relies on the test executable's own file name.
    EXPECT_TRUE(std::filesystem::is_regular_file(wideFolder + L"\\adapters_win32_tests.exe"));

    // The test program runs without arguments unless someone adds some.
    EXPECT_EQ(environment.CommandLine().empty(), __argc == 1) << environment.CommandLine();

    EXPECT_EQ(environment.PathSeparator(), '\\');
    EXPECT_EQ(environment.TextEditor(), "notepad.exe");

    // Only the first character of the user's decimal separator is compared with the adapter's.
    char separator[8] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator);
    EXPECT_EQ(environment.DecimalSeparator(), separator[0]);
}

TEST(Win32Environment, VersionComesFromTheResourceOrTheBuild) {
    // The test program has no version resource.
    const Version version = win32::Win32Environment().ProgramVersion();
    // With no version resource, the numbers fall back to the build's version macros.
    EXPECT_EQ(version.major, BRINDLECOT_VERSION_MAJOR);
    EXPECT_EQ(version.minor, BRINDLECOT_VERSION_MINOR);
    EXPECT_EQ(version.revision, BRINDLECOT_VERSION_REVISION);
    // Both a file without a version resource and a missing file give an empty result.
    EXPECT_FALSE(win32::FileVersionOf(win32::ExecutablePath()));
    EXPECT_FALSE(win32::FileVersionOf("C:\\no\\such\\file.dll"));

    // A system library has one; its numbers are those of its fixed file
    // information, whatever they are.
    char library[MAX_PATH + 32] = {};
    GetSystemDirectoryA(library, MAX_PATH);
    const auto systemVersion = win32::FileVersionOf(std::string(library) + "\\kernel32.dll");
    ASSERT_TRUE(systemVersion);
    EXPECT_GT(systemVersion->major, 0);
}

TEST(Win32Clock, FormatsInTheUsersShortDateAndTimeForms) {
    SYSTEMTIME moment{};
    moment.wYear = 2001;
    moment.wMonth = 12;
    moment.wDay = 11;
    moment.wHour = 22;
    moment.wMinute = 3;
    moment.wSecond = 15;
    const std::string date = win32::ShortDateOf(moment);
    const std::string time = win32::TimeTextOf(moment);
    EXPECT_NE(date.find("11"), std::string::npos) << date;
    EXPECT_NE(date.find("12"), std::string::npos) << date;
    EXPECT_NE(time.find("03"), std::string::npos) << time;
    // The exact forms are checked only under US English, where the short date is month/day/year
    // and the time uses a 12-hour clock.
    if (GetUserDefaultLCID() ==
        MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT)) {
        EXPECT_EQ(date, "12/11/2001");
        EXPECT_EQ(time, "10:03:15 PM");
    }

    const win32::Win32Clock clock;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The last two digits of the current year appear in the short date whether it shows two or
    // four digits, for example "25" for 2025.
    EXPECT_NE(clock.ShortDate().find(std::to_string(now.wYear % 100)), std::string::npos)
        << clock.ShortDate();
    EXPECT_FALSE(clock.TimeText().empty());
}

} // namespace
} // namespace brindlecot
