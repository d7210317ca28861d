/*
 * Checks the launch editor dialog through the fixture's fake view, which records each opening,
 * each close, the dialog's outline and its bounds. Every test sets view.whileShown to what the
 * user does while the dialog is open, then opens it from a menu item or as a new launch. Launches
 * are stored per slot under LaunchN with Path and Name keys. The outline follows the skin's
 * picture, with pixels of the key colour cut out. The tests cover OK, Cancel, Remove, Browse and
 * dragging the dialog by its background.
 */
#include "support/launch_fixture.h"
#include "support/region_pixels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The dialog in pixels, at 15 twips a pixel.
constexpr int kWidth = 415;
// Larger than the 200 x 60 picture, so part of the dialog lies outside it.
constexpr int kHeight = 105;

class LaunchEditorTest : public LaunchFixture {
protected:
    // Three launches, the middle one stored without a name.
    void StoreThree() {
        Store(0, "calc.exe", "calc");
        Store(1, "notepad.exe", std::nullopt);
        Store(2, "\"C:\\Program Files\\paint.exe\"", "paint");
        // Loading rebuilds the menu from the stored slots.
        list.Load();
    }
    // Opens the editor on a menu item and lets the user act in it.
    void EditItem(int item, std::function<void()> user) {
        view.whileShown = std::move(user);
        list.Click(item);
    }
    void EditNew(std::function<void()> user) {
        view.whileShown = std::move(user);
        // An empty name and path, shown in the editor.
        list.NewLaunch("", "", LaunchEditing::ShowEditor);
    }
};

// A picture smaller than the dialog with a magenta notch in its top-left
// corner.
PictureRef NotchedPicture() {
    auto picture = std::make_shared<Picture>();
    picture->width = 200;
    picture->height = 60;
    picture->pixels.assign(200 * 60, 0x00336699);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Row-major: pixel (x, y) is at y * 200 + x.
            picture->pixels[static_cast<std::size_t>(y) * 200 + x] = PixelOf(kKeyColour);
        }
    }
    return picture;
}

TEST_F(LaunchEditorTest, OpensWithTheSkinsPictureAndItsOutline) {
    launchPicture = NotchedPicture();
    EditNew([] {});
    ASSERT_THAT(view.openings, SizeIs(1));
    EXPECT_EQ(view.openings[0].picture, launchPicture);
    // (0, 0) and (19, 9) are corners of the 20 x 10 notch. (20, 0) and (0, 10) lie just past it,
    // and (199, 59) is the picture's last pixel. The dialog's far corner, outside the picture, is
    // still part of the outline.
    for (const auto& [x, y] : {std::pair{0, 0}, {19, 9}}) {
        EXPECT_FALSE(RegionContains(view.shape, x, y)) << x << ", " << y;
    }
    for (const auto& [x, y] : {std::pair{20, 0}, {0, 10}, {199, 59}, {kWidth - 1, kHeight - 1}}) {
        EXPECT_TRUE(RegionContains(view.shape, x, y)) << x << ", " << y;
    }
}

TEST_F(LaunchEditorTest, AChangeOfScaleReshapesTheDialogAsItNowShows) {
    launchPicture = NotchedPicture();
    EditNew([] {});
    // The test expects a scale of one and a half: the notch grows to 30 x 15, so (29, 14) is cut
    // while (30, 14) and (29, 15) are kept.
    view.pixelsPerInch = 144;
    editor.ScaleChanged();
    EXPECT_FALSE(RegionContains(view.shape, 29, 14)) << "the notch, half as large again";
    EXPECT_TRUE(RegionContains(view.shape, 30, 14));
    EXPECT_TRUE(RegionContains(view.shape, 29, 15));
    EXPECT_TRUE(RegionContains(view.shape, kWidth * 3 / 2 - 1, kHeight * 3 / 2 - 1));
}

TEST_F(LaunchEditorTest, WithoutASkinPictureTheOutlineIsTheWholeDialog) {
    EditNew([] {});
    EXPECT_EQ(view.picture, nullptr);
    for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {200, 50}}) {
        EXPECT_TRUE(RegionContains(view.shape, x, y)) << x << ", " << y;
    }
}

// The picture is read at each opening, so the second opening gets it and the outline comes from
// it.
TEST_F(LaunchEditorTest, EachOpeningTakesTheCurrentSkin) {
    EditNew([] {});
    launchPicture = NotchedPicture();
    EditNew([] {});
    ASSERT_THAT(view.openings, SizeIs(2));
    EXPECT_EQ(view.openings[0].picture, nullptr);
    EXPECT_EQ(view.openings[1].picture, launchPicture);
    EXPECT_FALSE(RegionContains(view.shape, 0, 0));
}

struct OkRow {
    std::string name;
    std::string path;
    bool stored;
};

class OkButtonTest : public LaunchEditorTest, public ::testing::WithParamInterface<OkRow> {};

// OK stores and closes only when both boxes are non-empty; whitespace alone counts as non-empty.
// Otherwise the dialog stays open and slot 0 keeps its placeholder.
TEST_P(OkButtonTest, StoresOnlyANameAndAPathThatAreNotEmpty) {
    list.Load();
    EditNew([&] {
        view.name.SetText(GetParam().name);
        view.path.SetText(GetParam().path);
        editor.OkClick();
    });
    EXPECT_EQ(view.closes, GetParam().stored ? 1 : 0);
    EXPECT_EQ(settings.Contains("Launch0", "Path"), GetParam().stored);
    if (GetParam().stored) {
        EXPECT_EQ(Stored(0, "Path"), GetParam().path);
        EXPECT_EQ(Stored(0, "Name"), GetParam().name);
        EXPECT_EQ(list.Caption(0), GetParam().name);
    } else {
        EXPECT_EQ(list.Caption(0), "<empty>");
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, OkButtonTest,
                         ::testing::Values(OkRow{"calc", "calc.exe", true},
                                           OkRow{"spaces", "   ", true}, OkRow{"calc", "", false},
                                           OkRow{"", "calc.exe", false}, OkRow{"", "", false}));

// Only the name changes; the path box still holds the stored notepad.exe.
TEST_F(LaunchEditorTest, OkStoresIntoTheSlotBeingEdited) {
    StoreThree();
    EditItem(1, [&] {
        view.name.SetText("editor");
        editor.OkClick();
    });
    EXPECT_EQ(Stored(1, "Name"), "editor");
    EXPECT_EQ(Stored(1, "Path"), "notepad.exe");
    EXPECT_THAT(Captions(), ElementsAre("calc", "editor", "paint"));
}

TEST_F(LaunchEditorTest, CancelClosesAndStoresNothing) {
    StoreThree();
    EditItem(0, [&] {
        view.name.SetText("changed");
        editor.CancelClick();
    });
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(Stored(0, "Name"), "calc");
    // The unnamed slot 1 is shown in the menu as "Program".
    EXPECT_THAT(Captions(), ElementsAre("calc", "Program", "paint"));
}

struct StoredLaunch {
    std::string path;
    std::optional<std::string> name;
};

struct SlotContent {
    std::string path;
    std::string name;
};

struct RemoveRow {
    std::string name;
    int launches;
    int removed;
    std::vector<SlotContent> after; // every slot 0 to launches - 1
};

// Gives each parameter a readable name in gtest output.
void PrintTo(const RemoveRow& row, std::ostream* out) {
    *out << row.name;
}

class RemoveButtonTest : public LaunchEditorTest,
                         public ::testing::WithParamInterface<RemoveRow> {};

// Whatever the boxes hold, the launch in the slot goes; a shifted launch
// takes its name from the menu, so a missing one comes back as "Program".
TEST_P(RemoveButtonTest, ShiftsTheLaunchesAboveDownAndDeletesTheLastSlot) {
    const RemoveRow& row = GetParam();
    const std::vector<StoredLaunch> slots{{"calc.exe", "calc"},
                                          {"notepad.exe", std::nullopt},
                                          {"\"C:\\Program Files\\paint.exe\"", "paint"}};
    // Only the first `launches` entries are stored.
    for (int slot = 0; slot < row.launches; ++slot) {
        Store(slot, slots[slot].path, slots[slot].name);
    }
    list.Load();
    EditItem(row.removed, [&] {
        view.name.SetText("ignored");
        // The boxes are changed first, to show that Remove ignores them.
        view.path.SetText("");
        editor.RemoveClick();
    });
    EXPECT_EQ(view.closes, 1);
    for (int slot = 0; slot < row.launches; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // Slots past `after` must be gone, because removal deletes the last slot.
        const SlotContent expected =
            slot < static_cast<int>(row.after.size()) ? row.after[slot] : SlotContent{};
        EXPECT_EQ(Stored(slot, "Path"), expected.path.empty() ? "<missing>" : expected.path);
        EXPECT_EQ(Stored(slot, "Name"), expected.name.empty() ? "<missing>" : expected.name);
    }
    // The next free slot is the count after removal.
    EXPECT_EQ(list.nextLaunch(), row.launches - 1);
}

// In FirstOfThree the shifted notepad.exe takes its menu caption "Program" as its name. In
// LastOfThree it is not shifted and keeps no name.
INSTANTIATE_TEST_SUITE_P(
    Slots, RemoveButtonTest,
    ::testing::Values(
        RemoveRow{"OnlyLaunch", 1, 0, {}},
        RemoveRow{"FirstOfThree",
                  3,
                  0,
                  {{"notepad.exe", "Program"}, {"\"C:\\Program Files\\paint.exe\"", "paint"}}},
        RemoveRow{"MiddleOfThree",
                  3,
                  1,
                  {{"calc.exe", "calc"}, {"\"C:\\Program Files\\paint.exe\"", "paint"}}},
        RemoveRow{"LastOfThree", 3, 2, {{"calc.exe", "calc"}, {"notepad.exe", ""}}},
        RemoveRow{"LastSlotWithoutAName", 2, 1, {{"calc.exe", "calc"}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(LaunchEditorTest, RemovingTheOnlyLaunchLeavesThePlaceholder) {
    Store(0, "calc.exe", "calc");
    list.Load();
    EditItem(0, [&] { editor.RemoveClick(); });
    ASSERT_THAT(list.Items(), SizeIs(1));
    EXPECT_EQ(list.Caption(0), "<empty>");
    // The placeholder is the only item, and it is disabled.
    EXPECT_FALSE(list.Items()[0].enabled);
}

TEST_F(LaunchEditorTest, RemoveDoesNothingForANewLaunch) {
    Store(0, "calc.exe", "calc");
    list.Load();
    // A new launch has no slot to remove, so the dialog stays open and slot 0 is untouched.
    EditNew([&] { editor.RemoveClick(); });
    EXPECT_EQ(view.closes, 0);
    EXPECT_EQ(Stored(0, "Path"), "calc.exe");
}

struct BrowseRow {
    std::string name;
    char separator;
    std::string answer; // what the user picks; empty: cancels
    std::string nameBefore;
    std::string nameAfter;
    std::string pathAfter;
};

void PrintTo(const BrowseRow& row, std::ostream* out) {
    *out << row.name;
}

class BrowseButtonTest : public LaunchEditorTest,
                         public ::testing::WithParamInterface<BrowseRow> {};

// The picked file goes into the path box in quotes. The name box gets the part after the last
// separator, but only if it was empty; with no separator it stays empty. An empty answer means
// cancel and leaves both boxes as they were. The dialog stays open after Browse.
TEST_P(BrowseButtonTest, PutsTheChosenFileInQuotesAndNamesAnUnnamedLaunch) {
    const BrowseRow& row = GetParam();
    environment.separator = row.separator;
    fileDialog.answer = row.answer.empty() ? "" : PickedFile(row.answer);
    view.whileShown = [&] {
        view.name.SetText(row.nameBefore);
        view.path.SetText("old.exe");
        editor.BrowseClick();
    };
    list.NewLaunch("", "", LaunchEditing::ShowEditor);
    EXPECT_EQ(view.name.Text(), row.nameAfter);
    EXPECT_EQ(view.path.Text(), row.pathAfter);
    ASSERT_THAT(fileDialog.calls, SizeIs(1));
    const FileDialogRecord& record = fileDialog.calls[0].record;
    EXPECT_EQ(fileDialog.calls[0].kind, FakeFileDialogPort::Kind::Open);
    // The explicit length keeps the embedded NULs that a plain literal would cut at.
    EXPECT_EQ(record.filter, std::string("All files\0*.*\0", 14));
    EXPECT_EQ(record.initialDirectory, "C:\\");
    EXPECT_EQ(record.title, "Launch Path");
    EXPECT_EQ(record.flags & kOfnAllowMultiSelect, 0u);
    EXPECT_EQ(view.closes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Picks, BrowseButtonTest,
    ::testing::Values(
        BrowseRow{"NamesAnEmptyName", '\\', "C:\\Tools\\edit.exe", "", "edit.exe",
                  "\"C:\\Tools\\edit.exe\""},
        BrowseRow{"KeepsAGivenName", '\\', "C:\\Tools\\edit.exe", "my editor", "my editor",
                  "\"C:\\Tools\\edit.exe\""},
        BrowseRow{"CancelChangesNothing", '\\', "", "", "", "old.exe"},
        BrowseRow{"SpacesAndNonAscii", '\\', "C:\\Program Files\\B\xC3\xBCro\\a b.exe", "",
                  "a b.exe", "\"C:\\Program Files\\B\xC3\xBCro\\a b.exe\""},
        BrowseRow{"NoSeparatorNoName", '\\', "edit.exe", "", "", "\"edit.exe\""},
        BrowseRow{"SlashSeparator", '/', "/usr/bin/gedit", "", "gedit", "\"/usr/bin/gedit\""}),
    [](const auto& info) { return info.param.name; });

// Each click opens the file dialog again with the same settings, and the second pick sets the
// path.
TEST_F(LaunchEditorTest, BrowseKeepsOneFileDialogWhileLoaded) {
    fileDialog.answer = PickedFile("C:\\a.exe");
    EditNew([&] {
        editor.BrowseClick();
        editor.BrowseClick();
    });
    ASSERT_THAT(fileDialog.calls, SizeIs(2));
    EXPECT_EQ(fileDialog.calls[1].record.title, "Launch Path");
    EXPECT_EQ(view.path.Text(), "\"C:\\a.exe\"");
}

// The release ends the drag, so the last move leaves the dialog where it is; its width never
// changes.
TEST_F(LaunchEditorTest, DraggingTheBackgroundMovesTheDialogWithThePointer) {
    EditNew([&] {
        editor.MouseDown(MouseButton::Left, 300, 150);
        editor.MouseMove(420, 90); // the pointer moved by (120, -60)
        editor.MouseUp();
        editor.MouseMove(900, 900);
    });
    EXPECT_EQ(view.bounds.left, 1620);
    EXPECT_EQ(view.bounds.top, 1440);
    EXPECT_EQ(view.bounds.width, kLaunchEditorWidth);
}

} // namespace
} // namespace brindlecot::test
