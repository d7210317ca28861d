/*
 * Sends window events to the console through the shared fixture and checks what the fake view,
 * tray icon and launch menu record. A left-button drag moves the window. Notification-area events
 * focus, minimise, hide and restore it. A change of scale recuts the window's outline from its
 * picture, and double clicks toggle the collapsed skin. Dropped files either go into the command
 * box or become a new launch.
 */
#include "support/console_fixture.h"
#include "support/region_pixels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using WindowEventsTest = ConsoleFixture;

TEST_F(WindowEventsTest, LeftDragMovesTheWindowWithThePointer) {
    view.bounds = {3000, 2000, 3015, 465};
    console.MouseDown(MouseButton::Left, 150, 60);
    // The pointer moves 300 twips right and 45 up; the window follows, so the
    // pointer is at the same place inside it.
    console.MouseMove(450, 15);
    // Left is 3000 + 300 = 3300 and top is 2000 − 45 = 1955.
    EXPECT_EQ(view.bounds.left, 3300);
    EXPECT_EQ(view.bounds.top, 1955);
    console.MouseMove(150, 60); // no further move on the screen
    EXPECT_EQ(view.bounds.left, 3300);
    EXPECT_EQ(view.bounds.top, 1955);
    // Once the button is released, pointer moves no longer drag.
    console.MouseUp();
    console.MouseMove(900, 900);
    EXPECT_EQ(view.bounds.left, 3300);
}

TEST_F(WindowEventsTest, RightButtonDoesNotDragAndAnyReleaseEndsADrag) {
    view.bounds = {3000, 2000, 3015, 465};
    // A right press starts no drag, and a left press followed at once by a release leaves no drag
    // for the next move.
    console.MouseDown(MouseButton::Right, 150, 60);
    console.MouseMove(450, 15);
    EXPECT_TRUE(view.moves.empty());
    console.MouseDown(MouseButton::Left, 150, 60);
    console.MouseUp();
    console.MouseMove(450, 15);
    EXPECT_TRUE(view.moves.empty());
}

TEST_F(WindowEventsTest, PointerMovesNeverActAsTrayClicks) {
    const int focusedBefore = view.focused;
    for (const float x : {513.0f * 15, 515.0f * 15, 516.0f * 15}) {
        // Moves at these positions must not change focus, minimise the window or collapse the
        // skin.
        console.MouseMove(x, 0);
    }
    EXPECT_EQ(view.focused, focusedBefore);
    EXPECT_EQ(view.minimized, 0);
    EXPECT_TRUE(skin.hides.empty());
}

TEST_F(WindowEventsTest, TrayLeftClickFocusesANormalWindowOnly) {
    // A left press focuses a window in the Normal state; once it is minimised, the same press
    // leaves the focus count at 1.
    console.TrayEvent(TrayMouse::LeftDown);
    EXPECT_EQ(view.focused, 1);
    view.state = WindowState::Minimized;
    console.TrayEvent(TrayMouse::LeftDown);
    EXPECT_EQ(view.focused, 1);
}

TEST_F(WindowEventsTest, TrayDoubleClickMinimisesAndHidesThenRestores) {
    tray.shown = true;
    view.visible = true;
    // With the icon shown, the first double click minimises and hides; the second restores and
    // shows.
    console.TrayEvent(TrayMouse::LeftDoubleClick);
    EXPECT_EQ(view.state, WindowState::Minimized);
    EXPECT_FALSE(view.visible);
    console.TrayEvent(TrayMouse::LeftDoubleClick);
    EXPECT_EQ(view.state, WindowState::Normal);
    EXPECT_TRUE(view.visible);
    EXPECT_THAT(view.taskbarEntries, IsEmpty()) << "the icon is the way back";
}

// Minimised without hiding, the console keeps a taskbar button until it is
// back, however it comes back.
TEST_F(WindowEventsTest, WithoutAnIconMinimisingKeepsTheConsoleInTheTaskbar) {
    struct Row {
        const char* what;
        bool sysTray;
        bool iconShown;
    };
    const Row rows[] = {
        {"tray mode, no notification area", true, false},
        {"tray mode off, icon hidden", false, false},
        {"tray mode off, icon shown", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row resets the state that the row before it changed.
        console.State().SysTray = row.sysTray;
        tray.shown = row.iconShown;
        view.visible = true;
        view.taskbarEntries.clear();

        Submit("!minimize");
        EXPECT_EQ(view.state, WindowState::Minimized);
        EXPECT_TRUE(view.visible);
        EXPECT_THAT(view.taskbarEntries, ElementsAre(TaskbarEntry::Shown));

        // The window system restores it (its taskbar button), and says so.
        view.state = WindowState::Normal;
        // Reported twice, the restore removes the taskbar entry only once.
        console.WindowStateChanged(WindowState::Normal);
        console.WindowStateChanged(WindowState::Normal);
        EXPECT_THAT(view.taskbarEntries, ElementsAre(TaskbarEntry::Shown, TaskbarEntry::None));
    }
}

TEST_F(WindowEventsTest, RestoringFromTheIconGivesUpTheTaskbarButton) {
    // Whether by double or single click, restoring from the icon removes the taskbar entry that
    // minimising added.
    for (const TrayMouse restore : {TrayMouse::LeftDoubleClick, TrayMouse::LeftClick}) {
        view.taskbarEntries.clear();
        Submit("!minimize");
        console.TrayEvent(restore);
        EXPECT_EQ(view.state, WindowState::Normal);
        EXPECT_THAT(view.taskbarEntries, ElementsAre(TaskbarEntry::Shown, TaskbarEntry::None));
    }
}

// The one click such notification areas report brings the console back; it
// never minimises, and on a console in view it only focuses.
TEST_F(WindowEventsTest, ASingleClickOnlyAreaRestoresOrFocuses) {
    tray.shown = true;
    view.visible = true;
    // A window in view is only focused, not minimised.
    console.TrayEvent(TrayMouse::LeftClick);
    EXPECT_EQ(view.focused, 1);
    EXPECT_EQ(view.minimized, 0);

    Submit("!minimize");
    ASSERT_FALSE(view.visible);
    console.TrayEvent(TrayMouse::LeftClick);
    EXPECT_EQ(view.state, WindowState::Normal);
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.restored, 1);
    EXPECT_EQ(view.focused, 1);
}

TEST_F(WindowEventsTest, ANewNotificationAreaIsHandedToTheIcon) {
    // The console passes the new area on to the icon, and the fake counts it.
    console.TrayAreaCreated();
    EXPECT_EQ(tray.areasCreated, 1);
}

// On a screen of another scale the window draws its picture anew, and the
// console cuts its outline from that.
TEST_F(WindowEventsTest, AChangeOfScaleReshapesTheWindowAsItNowShows) {
    auto picture = std::make_shared<Picture>();
    picture->width = 2;
    picture->height = 1;
    // The left pixel is the key colour and is cut out of the outline; the right pixel is kept.
    picture->pixels = {PixelOf(kKeyColour), 0x336699};
    view.picture = picture;
    view.bounds = {0, 0, 2 * 15, 15};
    // 192 is twice 96 pixels per inch, so each picture pixel covers 2×2 screen pixels: the cut
    // pixel spans x 0–1, the kept one x 2–3.
    view.pixelsPerInch = 192;

    console.ScaleChanged();

    EXPECT_FALSE(RegionContains(view.shape, 1, 1)) << "the magenta pixel, twice as large";
    EXPECT_TRUE(RegionContains(view.shape, 2, 0));
    EXPECT_TRUE(RegionContains(view.shape, 3, 1));
}

TEST_F(WindowEventsTest, CollapseToggleFollowsThePictureShown) {
    const auto normal = std::make_shared<const Picture>();
    const auto collapsed = std::make_shared<const Picture>();
    skin.hiddenPicture = collapsed;
    view.picture = normal;
    // While the normal picture shows, the right press collapses (true); while the collapsed
    // picture shows, the double click restores (false).
    console.TrayEvent(TrayMouse::RightDown);
    view.picture = collapsed;
    console.DblClick();
    EXPECT_THAT(skin.hides, ElementsAre(true, false));

    // With no collapsed picture yet, both are none: the toggle restores.
    skin.hiddenPicture = nullptr;
    view.picture = nullptr;
    console.DblClick();
    EXPECT_THAT(skin.hides, ElementsAre(true, false, false));
}

TEST_F(WindowEventsTest, ShiftDropPutsTheQuotedPathInTheBox) {
    const std::vector<std::string> files = {"C:\\My Files\\a.txt", "C:\\b.txt"};
    // With the modifier held, only the first path goes into the box, in quotes, and OnTop stays as
    // it was.
    console.FilesDropped(files, DropModifiers::Held);
    EXPECT_EQ(view.box.Text(), "\"C:\\My Files\\a.txt\"");
    EXPECT_TRUE(launches.added.empty());
    EXPECT_TRUE(console.State().OnTop);
}

TEST_F(WindowEventsTest, PlainDropOffersANewLaunchWithTheConsoleLowered) {
    std::vector<ZOrder> whileOpen;
    // Takes a copy of the z-order changes at the moment the launch editor is open.
    launches.whileEditing = [&] { whileOpen = view.zOrders; };
    const std::vector<std::string> files = {"C:\\Tools\\edit.exe"};
    // A plain drop adds a launch with an empty name and the quoted path and opens its editor, with
    // the console no longer top-most while the editor is open and top-most again afterwards.
    console.FilesDropped(files, DropModifiers::None);
    ASSERT_EQ(launches.added.size(), 1u);
    EXPECT_EQ(launches.added[0].name, "");
    EXPECT_EQ(launches.added[0].path, "\"C:\\Tools\\edit.exe\"");
    EXPECT_EQ(launches.added[0].editing, LaunchEditing::ShowEditor);
    EXPECT_THAT(whileOpen, ElementsAre(ZOrder::NotTopMost));
    EXPECT_THAT(view.zOrders, ElementsAre(ZOrder::NotTopMost, ZOrder::TopMost));
}

TEST_F(WindowEventsTest, DropWithoutFilesLeavesTheBoxAndRestoresOnTop) {
    SetBoxQuietly("typed");
    console.State().OnTop = false;
    console.FilesDropped({}, DropModifiers::None);
    EXPECT_EQ(view.box.Text(), "typed");
    EXPECT_TRUE(launches.added.empty());
    EXPECT_FALSE(console.State().OnTop);
    // An empty drop still lowers the window, but with OnTop false it is not raised again.
    EXPECT_THAT(view.zOrders, ElementsAre(ZOrder::NotTopMost));
}

} // namespace
} // namespace brindlecot::test
