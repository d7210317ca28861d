/*
 * Checks that CheckSettingsText keeps each readable line, rewritten with LF endings and a final
 * line feed, and names the first damaged line by its 1-based number.
 */
#include "adapters/common/settings_text.h"

#include <gtest/gtest.h>

#include <string>

namespace brindlecot {
namespace {

using namespace std::string_literals;

TEST(CheckSettingsText, KeepsWholeLinesAndNamesTheFirstDamagedOne) {
    // Comments, a blank line and multi-byte UTF-8 must survive unchanged.
    const std::string whole = "[Settings]\nMainLeft=200\n; a comment\n\n[Launch0]\n"
                              "Name=caf\xC3\xA9 \xE2\x98\x95\nPath=\"C:\\\\x\", y\n";
    const struct {
        const char* name;
        std::string text;
        std::string wholeLines;
        std::string damage;
    } rows[] = {
        {"as the store writes it", whole, whole, ""},
        {"CRLF lines, no final line feed", "[Settings]\r\nOnTop=True", "[Settings]\nOnTop=True\n",
         ""},
        {"a key cut short", "[Settings]\nOnTop=True\nMainTo", "[Settings]\nOnTop=True\n",
         "line 3 cannot be read"},
        {"a section cut short", "[Settings]\nA=1\n[Laun", "[Settings]\nA=1\n",
         "line 3 cannot be read"},
        {"a NUL", "[Settings]\nOnTop=Tr\0ue\nA=1\n"s, "[Settings]\nA=1\n", "line 2 cannot be read"},
        {"no key", "=5\nA=1\n", "A=1\n", "line 1 cannot be read"},
        {"bytes that are no UTF-8", "A=\xFF\xFE\nB=\xC0\xAF\nC=\xED\xA0\x80\nD=2\n", "D=2\n",
         "line 1 cannot be read"},
        {"a character cut short", "A=\xE2\x98", "", "line 1 cannot be read"},
        {"empty", "", "", ""},
    };
    for (const auto& row : rows) {
        const SettingsTextCheck check = CheckSettingsText(row.text);
        EXPECT_EQ(check.wholeLines, row.wholeLines) << row.name;
        EXPECT_EQ(check.damage, row.damage) << row.name;
    }
}

} // namespace
} // namespace brindlecot
