#include "base/text_case.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace brindlecot {
namespace {

TEST(FoldedCase, MakesCapitalsSmall) {
    const struct {
        const char* text;
        const char* folded;
    } rows[] = {
        {"Fixture Calculator", "fixture calculator"},
        {"!GIMP 2.10", "!gimp 2.10"},
        {"\xC3\x89"
         "diteur \xC3\x80\xC3\x9E\xC3\x97",
         "\xC3\xA9"
         "diteur \xC3\xA0\xC3\xBE\xC3\x97"},                                      // Éditeur ÀÞ×
        {"\xC5\xB8\xC4\xB9\xC4\x80", "\xC3\xBF\xC4\xBA\xC4\x81"},                 // Ÿ Ĺ Ā
        {"\xCE\x86\xCE\xA3\xCF\x82", "\xCE\xAC\xCF\x83\xCF\x83"},                 // Ά Σ ς
        {"\xD0\xA2\xD0\xB5\xD1\x80\xD0\x81", "\xD1\x82\xD0\xB5\xD1\x80\xD1\x91"}, // Тер Ё
        {"\xE1\xBA\xA0n", "\xE1\xBA\xA1n"},                                       // Ạn
        {"\xE2\x82\xAC \xF0\x9F\x98\x80", "\xE2\x82\xAC \xF0\x9F\x98\x80"}, // € and an emoji stay
        {"\xC3 \x89\xFF", "\xC3 \x89\xFF"},                                 // broken sequences stay
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FoldedCase(row.text), row.folded) << row.text;
    }
}

std::string Encoded(char32_t c) {
    if (c < 0x80) {
        return {static_cast<char>(c)};
    }
    if (c < 0x800) {
        return {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    }
    return {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
}

char32_t Decoded(const std::string& text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    switch (text.size()) {
    case 1:
        return byte(0);
    case 2:
        return (char32_t{byte(0)} & 0x1F) << 6 | (byte(1) & 0x3F);
    default:
        return (char32_t{byte(0)} & 0x0F) << 12 | (char32_t{byte(1)} & 0x3F) << 6 |
               (byte(2) & 0x3F);
    }
}

// Completion selects the tail after as many bytes as were typed: a folded
// prefix must be as long as the text it came from, so every character must
// fold to one that UTF-8 writes as long.
TEST(FoldedCase, FoldsEachCharacterToOneAsLong) {
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const std::string folded = FoldedCase(Encoded(c));
        ASSERT_EQ(Encoded(Decoded(folded)), folded)
            << "U+" << std::hex << static_cast<std::uint32_t>(c);
        ASSERT_EQ(FoldedCase(folded), folded)
            << "U+" << std::hex << static_cast<std::uint32_t>(c) << " folds twice";
    }
}

} // namespace
} // namespace brindlecot
