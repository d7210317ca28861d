/*
 * Pins down how skin-file text becomes numbers. ParseNumber reads the leading number, skipping
 * whitespace anywhere in it, and gives 0 when there are no digits. The position parsers split at a
 * comma and scale each half by its own factor into clamped 16-bit twips. ParseColor packs three
 * clamped components, and SizeInTwips and FontPoints bound sizes.
 */
#include "skin/skin_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace brindlecot {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The scale factor these rows pass, so 12 pixels become 180 twips.
constexpr double kTwipsPerPixel = 15;

struct NumberRow {
    std::string text;
    double expected;
};

// Reading stops at the first character that cannot continue the number: "1.2.3" gives 1.2, "1e2.5"
// gives 100 and "1,5" gives 1. An exponent marker with no digits after it, as in "1e+", is
// dropped, and d or D works like e.
TEST(ParseNumber, ReadsTheLeadingNumber) {
    const NumberRow rows[] = {
        {"12", 12},     {"  1 2 ", 12}, {"\t-\n5", -5}, {"+7", 7},      {"007", 7},
        {"1.5", 1.5},   {".5", 0.5},    {"5.", 5},      {"0.05", 0.05}, {"1.2.3", 1.2},
        {"1e3", 1000},  {"1E+3", 1000}, {"2d-2", 0.02}, {"2D2", 200},   {"1 e 2", 100},
        {"1e", 1},      {"1e+", 1},     {"1e2.5", 100}, {"12abc", 12},  {"1,5", 1},
        {"-0.5", -0.5},
    };
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(ParseNumber(row.text), row.expected) << '"' << row.text << '"';
    }
}

// Doubled signs, a lone sign or dot, an exponent with no digits before it, and the &H, &O and $
// prefixes all give 0.
TEST(ParseNumber, TextsWithoutDigitsReadAsZero) {
    for (const std::string text : {"", "ERROR", "-", ".", "+-5", "e5", " ", "&H10", "&O17", "$3"}) {
        EXPECT_EQ(ParseNumber(text), 0) << '"' << text << '"';
    }
}

// Results beyond double's range become infinity or 0 without error. 900 zeros followed by e-900
// give exactly 1, so the digits overflowing on their own do not decide the result.
TEST(ParseNumber, NumbersBeyondDoubleSaturateWithoutFailing) {
    const NumberRow rows[] = {
        {"1e999", kInfinity},
        {"-1e999", -kInfinity},
        {"1e-999", 0},
        {"0e999999", 0},
        {"1" + std::string(300, '0'), 1e300},
        {"1" + std::string(400, '0'), kInfinity},
        {"0." + std::string(400, '0') + "1", 0},
        {"0." + std::string(300, '0') + "1e301", 1},
        {"1e" + std::string(40, '9'), kInfinity},
        {"1e-" + std::string(40, '9'), 0},
        {"1" + std::string(900, '0') + "e-900", 1},
    };
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(ParseNumber(row.text), row.expected) << row.text.substr(0, 40);
    }
}

struct PositionRow {
    std::string text;
    std::int16_t x;
    std::int16_t y;
};

// Each half is rounded to a whole pixel, halves to even, before it is scaled: 12.5 becomes 12 and
// so 180 twips, while 13.5 becomes 14 and so 210. Without a comma both halves are 0, and in
// "1,2,3" y is 2, giving 30.
TEST(ParsePosition, GivesTwipsOfEachHalf) {
    const PositionRow rows[] = {
        {"12,34", 180, 510},
        {"12.5,3", 180, 45},
        {"13.5,3", 210, 45},
        {"100", 0, 0},
        {",5", 0, 75},
        {"ERROR", 0, 0},
        {" 12 , 34 ", 180, 510},
        {"-3,-4", -45, -60},
        {"1,2,3", 15, 30},
        // Out of 16-bit range, in pixels or in twips: clamped.
        {"3000,-3000", 32767, -32768},
        {"1e9,-1e999", 32767, -32768},
        // Only the first 254 characters are searched for the comma.
        {"7" + std::string(252, ' ') + ",3", 105, 45},
        {"7" + std::string(253, ' ') + ",3", 0, 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ParsePositionX(row.text, kTwipsPerPixel), row.x) << row.text;
        EXPECT_EQ(ParsePositionY(row.text, kTwipsPerPixel), row.y) << row.text;
    }
}

TEST(ParsePosition, XAndYUseTheirOwnFactors) {
    EXPECT_EQ(ParsePositionX("10,10", 12), 120);
    EXPECT_EQ(ParsePositionY("10,10", 20), 200);
}

struct ColourRow {
    std::string text;
    Colour expected;
};

// Packed as red + green·256 + blue·65536, so "255,128,0" gives 255 + 128·256 = 33023. A missing or
// empty component is 0, a fourth one is ignored, and 127.5 and 128.5 both round to 128.
TEST(ParseColor, ReadsRedGreenAndBlue) {
    const ColourRow rows[] = {
        {"255,128,0", 33023},
        {"1,2,3,4", 197121},
        {"10,20", 5130},
        {"255", 255},
        {"10,,5", 327690},
        {"ERROR", 0},
        {"", 0},
        {" 1 , 2 , 3 ", 0x030201},
        {"127.5,128.5,0", 128 + 128 * 256},
        // Components outside 0..255 are clamped.
        {"999,-5,300", 0xFF00FF},
        {"1e999,-1e999,256", 0xFF00FF},
        {"&HFF", 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ParseColor(row.text), row.expected) << row.text;
    }
}

// Here the product is rounded, halves to even: 0.1 pixel times 15 is 1.5, which gives 2. Results
// stay between 0 and 32767 times the factor, which is 491505 at 15.
TEST(SizeInTwips, RoundsHalvesToEvenAndStaysWithinASaneRange) {
    EXPECT_EQ(SizeInTwips(201, kTwipsPerPixel), 3015);
    EXPECT_EQ(SizeInTwips(12.5, 1), 12);
    EXPECT_EQ(SizeInTwips(13.5, 1), 14);
    EXPECT_EQ(SizeInTwips(0.1, kTwipsPerPixel), 2);
    EXPECT_EQ(SizeInTwips(0, kTwipsPerPixel), 0);
    EXPECT_EQ(SizeInTwips(-5, kTwipsPerPixel), 0);
    EXPECT_EQ(SizeInTwips(-kInfinity, kTwipsPerPixel), 0);
    EXPECT_EQ(SizeInTwips(1e12, kTwipsPerPixel), 32767 * 15);
    EXPECT_EQ(SizeInTwips(kInfinity, kTwipsPerPixel), 32767 * 15);
}

// Zero or negative sizes give nullopt, meaning no font size, while huge or infinite ones become
// kMaxFontPoints.
TEST(FontPoints, LeavesTheSizeForNothingPositiveAndCapsGiants) {
    EXPECT_EQ(FontPoints(9.75), 9.75);
    EXPECT_EQ(FontPoints(0), std::nullopt);
    EXPECT_EQ(FontPoints(-3), std::nullopt);
    EXPECT_EQ(FontPoints(1e6), kMaxFontPoints);
    EXPECT_EQ(FontPoints(kInfinity), kMaxFontPoints);
}

} // namespace
} // namespace brindlecot
