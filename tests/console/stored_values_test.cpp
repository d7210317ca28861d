/*
 * Tests the helpers that turn stored text into whole numbers and flags, falling back to a given
 * default, and checks that the in-memory settings store matches section and key names regardless
 * of case.
 */
#include "adapters/null/memory_settings_store.h"
#include "console/stored_values.h"

#include <gtest/gtest.h>

namespace brindlecot {
namespace {

TEST(StoredValuesTest, WholeNumbersFallBackToTheDefault) {
    // For 12.5 and 13.5 the rows expect 12 and 14, so halves go to the even neighbour; exponent
    // forms and spaces around the digits are read, while trailing letters, a number too large for
    // an int and nan give the default 200.
    const std::pair<const char*, int> rows[] = {
        {"1200", 1200}, {"-15", -15},          {" 300 ", 300}, {"12.5", 12},
        {"13.5", 14},   {"1.5E+07", 15000000}, {"abc", 200},   {"", 200},
        {"12abc", 200}, {"99999999999", 200},  {"nan", 200},
    };
    MemorySettingsStore store;
    // A missing key also gives the default.
    EXPECT_EQ(ReadWholeNumberSetting(store, "Settings", "MainLeft", 200), 200);
    for (const auto& [text, expected] : rows) {
        SCOPED_TRACE(text);
        store.SaveSetting("Settings", "MainLeft", text);
        EXPECT_EQ(ReadWholeNumberSetting(store, "Settings", "MainLeft", 200), expected);
    }
}

TEST(StoredValuesTest, FlagsReadTrueFalseAndNumbers) {
    // Each row is text, default and expected result: True and False in any case, and the numbers
    // -1 and 0, are read; yes and an empty value fall back to the default.
    const std::tuple<const char*, bool, bool> rows[] = {
        {"True", false, true},  {"False", true, false}, {"TRUE", false, true},
        {"false", true, false}, {"-1", false, true},    {"0", true, false},
        {"yes", true, true},    {"yes", false, false},  {"", true, true},
    };
    MemorySettingsStore store;
    for (const auto& [text, def, expected] : rows) {
        SCOPED_TRACE(text);
        store.SaveSetting("Settings", "OnTop", text);
        EXPECT_EQ(ReadFlagSetting(store, "Settings", "OnTop", def), expected);
    }
    store.DeleteSetting("Settings", "OnTop");
    EXPECT_TRUE(ReadFlagSetting(store, "Settings", "OnTop", true));
    EXPECT_EQ(FlagText(true), "True");
    EXPECT_EQ(FlagText(false), "False");
}

TEST(MemorySettingsStoreTest, NamesMatchRegardlessOfCaseAndDeletingTwiceIsHarmless) {
    MemorySettingsStore store;
    store.SaveSetting("Launch0", "Path", "calc.exe");
    EXPECT_EQ(store.GetSetting("launch0", "PATH", ""), "calc.exe");
    store.SaveSetting("LAUNCH0", "path", "notepad.exe");
    EXPECT_EQ(store.GetSetting("Launch0", "Path", ""), "notepad.exe");
    store.DeleteSetting("Launch0", "Path");
    // Deleting a key that is already missing must not fail.
    store.DeleteSetting("Launch0", "Path");
    EXPECT_EQ(store.GetSetting("Launch0", "Path", "C:\\"), "C:\\");
}

} // namespace
} // namespace brindlecot
