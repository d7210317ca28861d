/*
 * Exercises the launch list against settings held by LaunchFixture, where slot n lives in section
 * "Launch" plus n under the keys Path and Name. Load walks the slots upward from 0 and stops at
 * the first one without a path, or after 255. It yields menu items, launches and "!"-prefixed
 * completion entries, or a single disabled "<empty>" item when nothing is found. NewLaunch writes
 * into the slot nextLaunch reports, or opens the editor over the console for it, and refuses an
 * empty name or path or a full list. Click opens the editor over the menu for an existing launch
 * and reloads the list once the editor closes.
 */
#include "support/launch_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace brindlecot::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

using LaunchListTest = LaunchFixture;

// The state of a list with no launches: one visible but disabled "<empty>" item, and nextLaunch 0,
// so the next launch goes into slot 0.
void ExpectPlaceholderOnly(const LaunchList& list) {
    ASSERT_THAT(list.Items(), SizeIs(1));
    EXPECT_EQ(list.Items()[0].caption, "<empty>");
    EXPECT_TRUE(list.Items()[0].visible);
    EXPECT_FALSE(list.Items()[0].enabled);
    EXPECT_EQ(list.nextLaunch(), 0);
}

// With an empty store, completion is still built in full, and the placeholder is among its entries
// as "!<empty>".
TEST_F(LaunchListTest, EmptyStoreShowsTheDisabledPlaceholderAndStillBuildsCompletion) {
    list.Load();
    ExpectPlaceholderOnly(list);
    EXPECT_EQ(list.ItemCount(), 1);
    EXPECT_EQ(list.Caption(0), "<empty>");
    EXPECT_FALSE(list.Item(0).enabled);
    // Asking for an item past the last one reads as an invisible item rather than failing.
    EXPECT_FALSE(list.Item(1).visible) << "no such item";
    EXPECT_THAT(completion.Entries(), SizeIs(41));
    EXPECT_THAT(completion.Entries(), Contains("!<empty>"));
}

// One slot as Store writes it; a nullopt name leaves the slot without a Name, which the list reads
// as "Program".
struct StoredSlot {
    int slot;
    std::string path;
    std::optional<std::string> name;
};

// One parameter case: its name becomes the test's suffix, store is written slot by slot, and
// listed is the launches expected in menu order, empty meaning the placeholder alone.
struct ListRow {
    std::string name;
    std::vector<StoredSlot> store;
    std::vector<LaunchEntry> listed;
};

// Found by gtest through argument-dependent lookup, so a failing case is printed by its name
// rather than its bytes.
void PrintTo(const ListRow& row, std::ostream* out) {
    *out << row.name;
}

class HandEditedStoreTest : public LaunchFixture, public ::testing::WithParamInterface<ListRow> {};

// The menu mirrors the list item for item, every item visible and enabled.
TEST_P(HandEditedStoreTest, ListsTheRunOfSlotsWithAPath) {
    // Only the slots named are written; any slot left out is a gap.
    for (const StoredSlot& slot : GetParam().store) {
        Store(slot.slot, slot.path, slot.name);
    }
    list.Load();
    const std::vector<LaunchEntry>& listed = GetParam().listed;
    if (listed.empty()) {
        ExpectPlaceholderOnly(list);
        return;
    }
    // Listing stops at the first gap, so the count listed is also the first free slot; for Gap
    // that is 1, not 3.
    ASSERT_EQ(list.nextLaunch(), listed.size());
    ASSERT_THAT(list.Items(), SizeIs(listed.size()));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(list.Items()[i].caption, listed[i].name);
        EXPECT_TRUE(list.Items()[i].visible);
        EXPECT_TRUE(list.Items()[i].enabled);
        EXPECT_EQ(list.Launches()[i].name, listed[i].name);
        EXPECT_EQ(list.Launches()[i].path, listed[i].path);
        // Each listed name, even an empty one, reaches completion behind a "!".
        EXPECT_THAT(completion.Entries(), Contains("!" + listed[i].name));
    }
}

// A 300-character name, so that captions and launches are shown to keep long names whole.
const std::string k300Name(300, 'n');

// Gap and EmptyPathEndsTheList end the list at a missing or an empty path, so notepad in slot 2 is
// never read. A path of spaces still counts, and names may repeat, stay empty, or keep their
// quotes and non-ASCII bytes unchanged. The last argument names each case after its row.
INSTANTIATE_TEST_SUITE_P(
    Stores, HandEditedStoreTest,
    ::testing::Values(
        ListRow{
            "Gap", {{0, "calc.exe", "calc"}, {2, "notepad.exe", "notes"}}, {{"calc", "calc.exe"}}},
        ListRow{"EmptyPathEndsTheList",
                {{0, "calc.exe", "calc"}, {1, "", "blank"}, {2, "notepad.exe", "notes"}},
                {{"calc", "calc.exe"}}},
        ListRow{"NameWithoutPathIsNoLaunch", {{0, "", "calc"}}, {}},
        ListRow{"MissingNameReadsProgram",
                {{0, "calc.exe", std::nullopt}, {1, "notepad.exe", "notes"}},
                {{"Program", "calc.exe"}, {"notes", "notepad.exe"}}},
        ListRow{"EmptyNameStaysEmpty", {{0, "calc.exe", ""}}, {{"", "calc.exe"}}},
        ListRow{"LongName", {{0, "x.exe", k300Name}}, {{k300Name, "x.exe"}}},
        ListRow{"QuotesAndSpacesKept",
                {{0, "\"C:\\Program Files\\My App\\app.exe\" -a \"b c\"", "my app"}},
                {{"my app", "\"C:\\Program Files\\My App\\app.exe\" -a \"b c\""}}},
        ListRow{"PathOfSpacesIsAPath", {{0, "   ", "spaces"}}, {{"spaces", "   "}}},
        ListRow{
            "NonAscii",
            {{0, "C:\\\xE6\x96\x87\xE6\x9B\xB8\\caf\xC3\xA9.exe", "caf\xC3\xA9 \xF0\x9F\x9A\x80"}},
            {{"caf\xC3\xA9 \xF0\x9F\x9A\x80", "C:\\\xE6\x96\x87\xE6\x9B\xB8\\caf\xC3\xA9.exe"}}},
        ListRow{"SameNameTwice",
                {{0, "a.exe", "calc"}, {1, "b.exe", "calc"}},
                {{"calc", "a.exe"}, {"calc", "b.exe"}}}),
    [](const auto& info) { return info.param.name; });

// Slot 1 is a gap, so nextLaunch is 1 and paint goes there; the reload then reaches slot 2 again,
// giving three items and nextLaunch 3.
TEST_F(LaunchListTest, NewLaunchFillsTheGapAndTheLaunchBehindItReturns) {
    Store(0, "calc.exe", "calc");
    Store(2, "notepad.exe", "notes");
    list.Load();
    list.NewLaunch("paint", "mspaint.exe", LaunchEditing::Direct);
    EXPECT_EQ(Stored(1, "Path"), "mspaint.exe");
    EXPECT_EQ(Stored(1, "Name"), "paint");
    EXPECT_THAT(Captions(), ElementsAre("calc", "paint", "notes"));
    EXPECT_EQ(list.nextLaunch(), 3);
}

struct NotSetRow {
    std::string name;
    std::string path;
};

class LaunchNotSetTest : public LaunchFixture, public ::testing::WithParamInterface<NotSetRow> {};

// Each case shows one exclamation box with OK, writes nothing to slot 1 and leaves only calc
// listed.
TEST_P(LaunchNotSetTest, DirectLaunchNeedsANameAndAPath) {
    Store(0, "calc.exe", "calc");
    list.Load();
    list.NewLaunch(GetParam().name, GetParam().path, LaunchEditing::Direct);
    ASSERT_THAT(messages.shown, SizeIs(1));
    EXPECT_EQ(messages.shown[0].text, "Error: launch not set.");
    EXPECT_EQ(messages.shown[0].title, "Error");
    EXPECT_EQ(messages.shown[0].icon, BoxIcon::Exclamation);
    EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
    EXPECT_FALSE(settings.Contains("Launch1", "Path"));
    EXPECT_FALSE(settings.Contains("Launch1", "Name"));
    EXPECT_THAT(Captions(), ElementsAre("calc"));
}

INSTANTIATE_TEST_SUITE_P(Requests, LaunchNotSetTest,
                         ::testing::Values(NotSetRow{"calc", ""}, NotSetRow{"", "calc.exe"},
                                           NotSetRow{"", ""}));

// The quoted path and its argument are stored verbatim. Completion is rebuilt after the add, so
// "!my" completes to the new entry and "!<empty>" is gone.
TEST_F(LaunchListTest, DirectLaunchIsStoredListedAndCompleted) {
    list.Load();
    list.NewLaunch("my calc", "\"C:\\Program Files\\calc.exe\" /x", LaunchEditing::Direct);
    EXPECT_THAT(messages.shown, IsEmpty());
    EXPECT_EQ(Stored(0, "Path"), "\"C:\\Program Files\\calc.exe\" /x");
    EXPECT_EQ(Stored(0, "Name"), "my calc");
    EXPECT_THAT(Captions(), ElementsAre("my calc"));
    EXPECT_EQ(completion.CompleteCommand("!my"), "!my calc");
    EXPECT_THAT(completion.Entries(), Not(Contains("!<empty>")));
}

// With ShowEditor nothing is stored yet. The editor opens over the console with Remove disabled
// and the given name and path filled in, and currLaunch, read while it is shown, names slot 1, the
// next free slot.
TEST_F(LaunchListTest, NewLaunchInTheEditorOpensOverTheConsoleForTheNextSlot) {
    Store(0, "calc.exe", "calc");
    list.Load();
    std::uint8_t slotWhileOpen = 0;
    view.whileShown = [&] { slotWhileOpen = editor.currLaunch(); };
    list.NewLaunch("", "\"C:\\Tools\\edit.exe\"", LaunchEditing::ShowEditor);
    ASSERT_THAT(view.openings, SizeIs(1));
    EXPECT_EQ(view.openings[0].owner, EditorOwner::Console);
    EXPECT_EQ(view.openings[0].remove, RemoveButton::Disabled);
    EXPECT_EQ(view.openings[0].name, "");
    EXPECT_EQ(view.openings[0].path, "\"C:\\Tools\\edit.exe\"");
    EXPECT_EQ(slotWhileOpen, 1);
}

// Slot 1 has no name, so the editor shows "Program" with Remove enabled. A setting changed while
// the editor is open, followed by a cancel, appears afterwards in the captions, so the list is
// reloaded from settings whatever the editor's outcome.
TEST_F(LaunchListTest, ClickEditsThatLaunchOverTheMenuAndReloadsAfter) {
    Store(0, "calc.exe", "calc");
    Store(1, "notepad.exe", std::nullopt);
    list.Load();
    view.whileShown = [&] {
        settings.SaveSetting("Launch1", "Name", "changed behind the menu");
        editor.CancelClick();
    };
    list.Click(1);
    ASSERT_THAT(view.openings, SizeIs(1));
    EXPECT_EQ(view.openings[0].owner, EditorOwner::Menu);
    EXPECT_EQ(view.openings[0].remove, RemoveButton::Enabled);
    EXPECT_EQ(view.openings[0].name, "Program");
    EXPECT_EQ(view.openings[0].path, "notepad.exe");
    EXPECT_EQ(editor.currLaunch(), 1);
    EXPECT_THAT(Captions(), ElementsAre("calc", "changed behind the menu"));
}

// Item 0 is the placeholder here, and 1, -1 and 300 lie outside the menu; none opens the editor or
// alters the list.
TEST_F(LaunchListTest, ClickOnThePlaceholderOrOutsideTheMenuDoesNothing) {
    list.Load();
    for (const int item : {0, 1, -1, 300}) {
        list.Click(item);
    }
    EXPECT_THAT(view.openings, IsEmpty());
    ExpectPlaceholderOnly(list);
}

// A second Load replaces the items rather than adding to them. Deleting slot 0's path makes it a
// gap, so the reload after the cancelled click finds nothing and the placeholder returns to
// completion.
TEST_F(LaunchListTest, ReloadingLeavesNoStaleItems) {
    for (int slot = 0; slot < 3; ++slot) {
        Store(slot, "p" + std::to_string(slot), "n" + std::to_string(slot));
    }
    list.Load();
    list.Load();
    EXPECT_THAT(Captions(), ElementsAre("n0", "n1", "n2"));
    settings.DeleteSetting("Launch0", "Path");
    view.whileShown = [&] { editor.CancelClick(); };
    list.Click(2); // even a cancelled edit reloads
    ExpectPlaceholderOnly(list);
    EXPECT_THAT(completion.Entries(), Contains("!<empty>"));
}

class FullListTest : public LaunchFixture {
protected:
    // Fills slots 0 to count minus one with distinct names, then loads; slots 0 to 254 are the
    // whole table.
    void StoreLaunches(int count) {
        for (int slot = 0; slot < count; ++slot) {
            Store(slot, "p" + std::to_string(slot) + ".exe", "n" + std::to_string(slot));
        }
        list.Load();
    }
    // What every refused request leaves: one exclamation box, no slot 255 written, no editor
    // opened, and nextLaunch still 255.
    void ExpectRefused() {
        ASSERT_THAT(messages.shown, SizeIs(1));
        EXPECT_EQ(messages.shown[0].text, "Error: the launch list is full.");
        EXPECT_EQ(messages.shown[0].title, "Error");
        EXPECT_EQ(messages.shown[0].icon, BoxIcon::Exclamation);
        EXPECT_EQ(messages.shown[0].buttons, Buttons::Ok);
        EXPECT_FALSE(settings.Contains("Launch255", "Path"));
        EXPECT_THAT(view.openings, IsEmpty());
        EXPECT_EQ(list.nextLaunch(), 255);
    }
};

// With 254 launches stored, slot 254 is free, so the 255th launch is accepted and becomes the last
// item.
TEST_F(FullListTest, TakesUpTo255Launches) {
    StoreLaunches(254);
    list.NewLaunch("last", "last.exe", LaunchEditing::Direct);
    EXPECT_THAT(messages.shown, IsEmpty());
    EXPECT_EQ(list.nextLaunch(), 255);
    EXPECT_EQ(list.ItemCount(), 255);
    EXPECT_EQ(list.Caption(254), "last");
}

TEST_F(FullListTest, RefusesA256thLaunchDirectly) {
    StoreLaunches(255);
    list.NewLaunch("one more", "more.exe", LaunchEditing::Direct);
    ExpectRefused();
}

// The request is refused before the editor would open, not after it.
TEST_F(FullListTest, RefusesA256thLaunchBeforeOpeningTheEditor) {
    StoreLaunches(255);
    list.NewLaunch("", "\"C:\\more.exe\"", LaunchEditing::ShowEditor);
    ExpectRefused();
}

// 300 slots are stored, but Load stops at 255 items. sectionsRead is cleared first so that only
// Load's reads count, and the check accepts Launch255 itself but fails on any higher section.
TEST_F(FullListTest, NeverReadsBeyondTheTable) {
    for (int slot = 0; slot < 300; ++slot) {
        Store(slot, "p.exe", "n" + std::to_string(slot));
    }
    settings.sectionsRead.clear();
    list.Load();
    EXPECT_EQ(list.nextLaunch(), 255);
    EXPECT_EQ(list.ItemCount(), 255);
    EXPECT_EQ(list.Caption(254), "n254");
    const auto beyond = [](const std::string& section) {
        return std::stoi(section.substr(std::string_view("Launch").size())) > 255;
    };
    EXPECT_FALSE(std::any_of(settings.sectionsRead.begin(), settings.sectionsRead.end(), beyond));
}

} // namespace
} // namespace brindlecot::test
