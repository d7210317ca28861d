/*
 * Checks the Win32 text conversions in both directions: UTF-8 against UTF-16, and UTF-8 against a
 * code page's ANSI bytes, with the process's code page as the default. Rows with embedded NULs
 * require each conversion to carry the string's full length rather than stop at the first zero.
 * The last test requires system error descriptions on one line with no trailing space.
 */
#include "adapters/win32/win32_text.h"

#include <gtest/gtest.h>

#include <string>

namespace brindlecot {
namespace {

using namespace std::string_literals;

TEST(Win32Text, Utf8AndUtf16HoldTheSameText) {
    const struct {
        std::string utf8;
        std::wstring wide;
    } rows[] = {
        {"", L""},
        {"plain", L"plain"},
        {"caf\xC3\xA9 \xE2\x98\x95", L"caf\u00E9 \u2615"},
        {"\xF0\x9F\x98\x80", L"\xD83D\xDE00"}, // beyond the basic plane: a surrogate pair
        {"a\0b\0"s, L"a\0b\0"s},               // NULs are text too (file buffers)
    };
    for (const auto& row : rows) {
        EXPECT_EQ(win32::WideFromUtf8(row.utf8), row.wide) << row.utf8;
        EXPECT_EQ(win32::Utf8FromWide(row.wide), row.utf8) << row.utf8;
    }
}

TEST(Win32Text, AnsiTextIsConvertedThroughTheCodePage) {
    constexpr UINT kWestern = 1252;
    EXPECT_EQ(win32::AnsiFromUtf8("caf\xC3\xA9\0 x"s, kWestern), "caf\xE9\0 x"s);
    EXPECT_EQ(win32::Utf8FromAnsi("caf\xE9\0 x"s, kWestern), "caf\xC3\xA9\0 x"s);
    // A letter the code page lacks becomes its default character.
    EXPECT_EQ(win32::AnsiFromUtf8("\xE2\x98\x95", kWestern), "?");
    EXPECT_EQ(win32::AnsiFromUtf8("caf\xC3\xA9", CP_UTF8), "caf\xC3\xA9");
}

TEST(Win32Text, TheProcesssCodePageIsTheDefault) {
    const std::string utf8 = "Gr\xC3\xBC\xC3\x9F"
                             "e";
    // Leaving out the code page must give the same bytes as naming GetACP() outright; the round
    // trip below also needs that code page to hold these letters, as a missing one turns into its
    // default character.
    EXPECT_EQ(win32::AnsiFromUtf8(utf8), win32::AnsiFromUtf8(utf8, GetACP()));
    EXPECT_EQ(win32::Utf8FromAnsi(win32::AnsiFromUtf8(utf8)), utf8);
}

TEST(Win32Text, SystemErrorsAreDescribedOnOneLine) {
    const std::string text = win32::SystemErrorText(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
    EXPECT_NE(text.back(), ' ');
    // 0x2FFFFFFF is 805306367 in decimal: a code with no system text is described by that number.
    EXPECT_EQ(win32::SystemErrorText(0x2FFFFFFF), "system error 805306367");
}

} // namespace
} // namespace brindlecot
