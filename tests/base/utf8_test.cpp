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
    EXPECT_EQ(Utf8NextCharacter("\x80\x80x", 0), 2u) << "stray continuation bytes go with it";
}

} // namespace
} // namespace brindlecot
