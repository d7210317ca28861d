/*
 * Tests how command words map to slots and how CommandTable fills its slots. CommandIndex turns a
 * typed word into a slot number, and CommandTable::IsLaunchSlot marks the slots that hold command
 * lines. LoadCommands fills every slot with its default from kCommandRows and then applies the cmd
 * and launch keys of an alias INI file in a TempFolder. Slot and Word read the result back, and
 * CommandHelp reads a help key from the same file. Before LoadCommands is called, every slot is
 * empty.
 */
#include "commands/command_table.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {
namespace {

struct IndexCase {
    std::string_view word;
    std::int16_t slot;
};

TEST(CommandIndex, FollowsTheFirstLetterThenTheWholeWord) {
    // Matching is case-sensitive and exact: "About", " about" and "log  off" all give 0. Slot 0 is
    // also browse's slot, so a miss looks like browse, as "bogus" shows.
    const IndexCase cases[] = {
        // Letters that begin one key word decide alone.
        {"about", 28},
        {"axe", 28},
        {"a", 28},
        {"browse", 0},
        {"bogus", 0},
        {"e", 4},
        {"find", 50},
        {"f!", 50},
        {"getcmd", 5},
        {"gone", 5},
        {"quit", 21},
        {"q", 21},
        // Other letters need the whole word.
        {"log", 29},
        {"log off", 10},
        {"logoff", 37},
        {"log on", 11},
        {"loadskin", 9},
        {"dun", 2},
        {"dunl", 3},
        {"display", 33},
        {"displayl", 34},
        {"settings", 23},
        {"settingsl", 24},
        {"skinhelp", 25},
        {"skin", 31},
        {"systray off", 26},
        {"systray", 32},
        {"connectionsl", 49},
        {"internetprop", 35},
        {"time", 46},
        {"timel", 47},
        {"readme", 22},
        {"reboot", 42},
        {"ontop", 30},
        {"ontop on", 19},
        {"openlog", 20},
        {"help", 6},
        {"history", 8},
        {"mycompl", 14},
        {"modem", 38},
        {"networkprop", 40},
        {"newlaunch", 17},
        // No match, another first letter or another letter case give 0.
        {"settingsx", 0},
        {"log  off", 0},
        {"t", 0},
        {"", 0},
        {"About", 0},
        {"Log", 0},
        {"!browse", 0},
        {"zebra", 0},
        {"1", 0},
        {" about", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandIndex(c.word), c.slot) << '"' << c.word << '"';
    }
}

TEST(CommandTable, LaunchSlotsAreExactlyTheElevenCommandLines) {
    const std::vector<int> expected = {3, 14, 16, 24, 34, 36, 39, 41, 45, 47, 49};
    std::vector<int> found;
    // The loop runs from -1 to kCommandSlots inclusive, so the two values just outside the slot
    // range must not be taken as launch slots.
    for (int slot = -1; slot <= kCommandSlots; ++slot) {
        if (CommandTable::IsLaunchSlot(slot)) {
            found.push_back(slot);
        }
    }
    EXPECT_EQ(found, expected);
}

class CommandTableTest : public ::testing::Test {
protected:
    std::string WriteAliases(std::string_view bytes) {
        return folder_.Write("commands.ini", bytes);
    }
    std::string AliasPath() const { return folder_.PathText("commands.ini"); }

    // Every slot except the listed ones must hold its default.
    void ExpectDefaultsExcept(const CommandTable& table, std::initializer_list<int> changed) {
        // Compares each unchanged slot with the default text of its row in kCommandRows.
        for (int slot = 0; slot < kCommandSlots; ++slot) {
            if (std::find(changed.begin(), changed.end(), slot) == changed.end()) {
                EXPECT_EQ(table.Slot(slot),
                          kCommandRows[static_cast<std::size_t>(slot)].defaultText)
                    << "slot " << slot;
            }
        }
    }

    test::TempFolder folder_;
    CommandTable table_;
};

TEST_F(CommandTableTest, SlotsAreEmptyUntilLoaded) {
    // Even the out-of-range slots -1 and kCommandSlots read as empty.
    for (int slot = -1; slot <= kCommandSlots; ++slot) {
        EXPECT_EQ(table_.Slot(slot), "") << "slot " << slot;
    }
}

TEST_F(CommandTableTest, WithoutAliasFileEverySlotHoldsItsDefault) {
    table_.LoadCommands(AliasPath());
    ExpectDefaultsExcept(table_, {});
    EXPECT_EQ(table_.Slot(25), "!skin");
    EXPECT_EQ(table_.Slot(35), "@inet");
    EXPECT_EQ(table_.Slot(40), "@network");
    EXPECT_EQ(table_.Slot(15), "!network");
    EXPECT_EQ(table_.Word("settingsl"), "explorer.exe");
    EXPECT_EQ(table_.Word("dunl"), "explorer.exe /root,,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"
                                   "\\::{992CFFA0-F557-101A-88EC-00DD010CCC48}");
    EXPECT_EQ(table_.Slot(kCommandSlots), "");
}

TEST_F(CommandTableTest, AliasFileChangesOnlyTheSlotsItNames) {
    // Section names match without regard to letter case, CRLF line ends are taken, and blanks
    // around the value are trimmed. The launch key in [display] fills slot 34, which Word finds
    // under "displayl", while [displayl] and [quit] change nothing, as the final check of all
    // other slots shows.
    WriteAliases("[browse]\ncmd=go\n[LOG OFF]\r\ncmd = bye \r\n[display]\nlaunch=desk.exe /x\n"
                 "[displayl]\nlaunch=never\ncmd=never\n[quit]\nlaunch=never\n");
    table_.LoadCommands(AliasPath());
    EXPECT_EQ(table_.Slot(0), "go");
    EXPECT_EQ(table_.Word("log off"), "bye");
    EXPECT_EQ(table_.Word("displayl"), "desk.exe /x");
    ExpectDefaultsExcept(table_, {0, 10, 34});
}

struct ValueCase {
    std::string written;
    std::string stored;
};

TEST_F(CommandTableTest, MissingWordsFallBackToTheDefault) {
    // An empty or blank value and the exact text "ERROR" (in capitals) all mean missing and keep
    // "!hide". A quoted blank value reads as "", which is not missing. Leading blanks inside
    // quotes are dropped, and a 250-byte value is cut to 199 bytes.
    const ValueCase cases[] = {
        {"cmd=ERROR", "!hide"},
        {"cmd=error", "error"},
        {"cmd=Error", "Error"},
        {"cmd=", "!hide"},
        {"cmd=   ", "!hide"},
        {"cmd=\"ERROR\"", "!hide"},
        {"cmd=\"   \"", ""},
        {"cmd=\"  hide me  \"", "hide me  "},
        {"cmd=" + std::string(250, 'w'), std::string(199, 'w')},
    };
    for (const auto& c : cases) {
        WriteAliases("[hide]\n" + c.written + "\n");
        // Loading again into the same table must still give the expected slot, so each case also
        // checks that one load does not carry over into the next.
        table_.LoadCommands(AliasPath());
        EXPECT_EQ(table_.Slot(7), c.stored) << c.written;
    }
}

TEST_F(CommandTableTest, TwoCommandsMayShareAWord) {
    // Nothing requires aliases to be unique; both slots take the same word.
    WriteAliases("[hide]\ncmd=x\n[quit]\ncmd=x\n");
    table_.LoadCommands(AliasPath());
    EXPECT_EQ(table_.Word("hide"), "x");
    EXPECT_EQ(table_.Word("quit"), "x");
}

TEST_F(CommandTableTest, ReloadingRestoresTheDefaultOfADeletedKey) {
    WriteAliases("[hide]\ncmd=h\n[time]\nlaunch=clock.exe\n");
    table_.LoadCommands(AliasPath());
    ASSERT_EQ(table_.Slot(7), "h");
    ASSERT_EQ(table_.Slot(47), "clock.exe");

    // The cmd key of [hide] is gone, so reloading puts slot 7 back to "!hide" while the kept
    // launch key still holds.
    WriteAliases("[hide]\n[time]\nlaunch=clock.exe\n");
    table_.LoadCommands(AliasPath());
    EXPECT_EQ(table_.Slot(7), "!hide");
    EXPECT_EQ(table_.Slot(47), "clock.exe");

    // With the file gone, a reload leaves every slot at its default.
    folder_.Remove("commands.ini");
    table_.LoadCommands(AliasPath());
    ExpectDefaultsExcept(table_, {});
}

TEST_F(CommandTableTest, HelpComesFromAnySectionTheUserNames) {
    EXPECT_EQ(CommandHelp(AliasPath(), "browse"), kNoCommandHelp);
    WriteAliases("[browse]\nhelp=Opens a folder\n[my own]\nhelp=  \"Anything\"\n"
                 "[hide]\nhelp=ERROR\n[quit]\ncmd=q\n");
    EXPECT_EQ(CommandHelp(AliasPath(), "browse"), "Opens a folder");
    EXPECT_EQ(CommandHelp(AliasPath(), "BROWSE"), "Opens a folder");
    EXPECT_EQ(CommandHelp(AliasPath(), "my own"), "Anything");
    EXPECT_EQ(CommandHelp(AliasPath(), "hide"), kNoCommandHelp);
    EXPECT_EQ(CommandHelp(AliasPath(), "quit"), kNoCommandHelp);
    EXPECT_EQ(CommandHelp(AliasPath(), ""), kNoCommandHelp);
    EXPECT_EQ(kNoCommandHelp, "Sorry no help was available for that command.");
}

} // namespace
} // namespace brindlecot
