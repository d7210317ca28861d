/*
 * Tests the UTF-8 helpers on a text mixing characters one to four bytes long. Utf8CharacterStart
 * moves an offset back to its character's lead byte, Utf8NextCharacter moves forward past a whole
 * character, and IsValidUtf8 rejects malformed sequences, overlong forms, surrogates and code
 * points past U+10FFFF.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

namespace brindlecot {
namespace {

TEST(Utf8CharacterStart, MovesBackToTheStartOfTheCharacterItFallsIn) {
    // "a", "é" (2 bytes), "€" (3 bytes), an emoji (4 bytes).
    const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const struct {
        std::size_t offset;
        std::size_t start;
    } rows[] = {{0, 0}, {1, 1}, {2, 1}, {3, 3},   {4, 3},   {5, 3},
                {6, 6}, {8, 6}, {9, 6}, {10, 10}, {11, 10}, {1000, 10}};
    for (const auto& row : rows) {
        EXPECT_EQ(Utf8CharacterStart(text, row.offset), row.start) << "offset " << row.offset;
    }
}

TEST(Utf8NextCharacter, SkipsAWholeCharacter) {
    const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const struct {
        std::size_t offset;
        std::size_t next;
    } rows[] = {{0, 1}, {1, 3}, {3, 6}, {6, 10}, {10, 10}, {1000, 10}};
    for (const auto& row : rows) {
        EXPECT_EQ(Utf8NextCharacter(text, row.offset), row.next) << "offset " << row.offset;
    }
    // A sequence of stray continuation bytes counts as one character, so the step from 0 lands on
    // 2, at the 'x'.
    EXPECT_EQ(Utf8NextCharacter("\x80\x80x", 0), 2u) << "stray continuation bytes go with it";
}

TEST(IsValidUtf8, TakesWellFormedTextOnly) {
    const struct {
        std::string_view text;
        bool valid;
    } rows[] = {
        {"", true},
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},    // a é € and an emoji
        {"\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF", true}, // U+D7FF U+E000 U+10FFFF
        {"caf\xE9", false},                                 // Latin-1
        {"\xC3", false},                                    // cut short
        {"\x80", false},                                    // a stray continuation
        {"\xC0\xAF", false},                                // overlong
        {"\xE0\x80\xAF", false},                            // overlong
        {"\xED\xA0\x80", false},                            // a surrogate
        {"\xF4\x90\x80\x80", false},                        // past U+10FFFF
        {"\xE2\x82x", false},                               // a missing continuation
    };
    // PrintToString shows the bytes of a failing row escaped rather than raw.
    for (const auto& row : rows) {
        EXPECT_EQ(IsValidUtf8(row.text), row.valid)
            << testing::PrintToString(std::string(row.text));
    }
}

} // namespace
} // namespace brindlecot
