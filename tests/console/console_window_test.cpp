/*
 * Tests the console window's life and input: start-up from defaults or saved settings, the "/s"
 * switch, shutdown saving, dragging with the pointer, tray clicks, the collapse toggle and dropped
 * files. The constructor makes each launch load refresh completion, so launches are loaded before
 * the skin and counted in the completion list.
 */
#include "support/console_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;

class ConsoleWindowTest : public ConsoleFixture {
protected:
    ConsoleWindowTest() {
        // Completing an empty word rebuilds the completion list whenever launches load.
        launches.onLoad = [this] { completion.CompleteCommand(""); };
    }
};

// With nothing saved, the window starts at (200, 200) at its own width, on top, logging off and
// tray on, and the tray icon is registered with the view's window and callback message. Launches
// load once before the skin does.
TEST_F(ConsoleWindowTest, FirstStartUsesTheDefaultsAndLoadsTheSkinLast) {
    int loadsBeforeSkin = -1;
    skin.whileLoading = [&] { loadsBeforeSkin = launches.loads; };
    console.Load();
    EXPECT_EQ(tray.window, 0x1234u);
    EXPECT_EQ(tray.tip, "Brindlecot");
    EXPECT_EQ(tray.callbackMessage, 0x8001u);
    EXPECT_THAT(tray.shows, ElementsAre(true));
    EXPECT_EQ(view.bounds.left, 200);
    EXPECT_EQ(view.bounds.top, 200);
    EXPECT_EQ(view.bounds.width, 3015) << "start-up keeps the size";
    EXPECT_TRUE(console.State().OnTop);
    EXPECT_FALSE(console.State().LogCommands);
    EXPECT_TRUE(console.State().SysTray);
    EXPECT_THAT(view.zOrders, ElementsAre(ZOrder::TopMost));
    EXPECT_EQ(loadsBeforeSkin, 1);
    EXPECT_EQ(skin.loads, 1);
    EXPECT_EQ(completion.Entries().size(), 41u);
}

// Saved positions are used as they stand, negative ones too. The unreadable "nonsense" falls back
// to the default.
TEST_F(ConsoleWindowTest, StartUpRestoresTheSavedPositionAndFlags) {
    settings.SaveSetting("Settings", "MainLeft", "1200");
    settings.SaveSetting("Settings", "MainTop", "-300");
    settings.SaveSetting("Settings", "OnTop", "False");
    settings.SaveSetting("Settings", "LogCommands", "True");
    settings.SaveSetting("Settings", "SysTray", "nonsense");
    console.Load();
    EXPECT_EQ(view.bounds.left, 1200);
    EXPECT_EQ(view.bounds.top, -300);
    EXPECT_FALSE(console.State().OnTop);
    EXPECT_TRUE(console.State().LogCommands);
    EXPECT_TRUE(console.State().SysTray) << "an unreadable flag falls back to its default";
    EXPECT_THAT(view.zOrders, ElementsAre(ZOrder::NotTopMost));
}

// Only the exact command line "/s" clears Skin Dir and Name before the skin loads. A different
// case, a leading space, extra words or an empty line keep them. Each row saves the skin again and
// reloads.
TEST_F(ConsoleWindowTest, OnlyAnExactSlashSForgetsTheSkin) {
    const std::pair<const char*, bool> rows[] = {
        {"/s", true}, {"/S", false}, {" /s", false}, {"/s x", false}, {"", false}};
    for (const auto& [commandLine, forgets] : rows) {
        SCOPED_TRACE(commandLine);
        settings.SaveSetting("Skin", "Dir", "C:\\skins\\");
        settings.SaveSetting("Skin", "Name", "blue.ini");
        environment.commandLine = commandLine;
        std::string nameWhileLoading;
        skin.whileLoading = [&] { nameWhileLoading = settings.GetSetting("Skin", "Name", "?"); };
        console.Load();
        EXPECT_EQ(nameWhileLoading, forgets ? "" : "blue.ini");
        EXPECT_EQ(settings.GetSetting("Skin", "Dir", "?"), forgets ? "" : "C:\\skins\\");
    }
}

// Position and flags are written as text, with flags as "True" or "False". The icon is hidden, and
// the other windows are closed once.
TEST_F(ConsoleWindowTest, ShutdownHidesTheIconAndSavesPositionAndFlags) {
    console.Load();
    view.bounds.left = 4500;
    view.bounds.top = -15;
    console.State().LogCommands = true;
    console.State().SysTray = false;
    console.Unload();
    EXPECT_THAT(tray.shows, ElementsAre(true, false));
    EXPECT_EQ(settings.GetSetting("Settings", "MainLeft", ""), "4500");
    EXPECT_EQ(settings.GetSetting("Settings", "MainTop", ""), "-15");
    EXPECT_EQ(settings.GetSetting("Settings", "OnTop", ""), "True");
    EXPECT_EQ(settings.GetSetting("Settings", "LogCommands", ""), "True");
    EXPECT_EQ(settings.GetSetting("Settings", "SysTray", ""), "False");
    EXPECT_EQ(view.otherWindowsClosed, 1);
}

// The pointer position is relative to the window. The move delta is (450 - 150, 15 - 60) = (300,
// -45), so the window goes from (3000, 2000) to (3300, 1955). After the move the pointer is again
// at (150, 60) inside the window, so the next move has no delta. After MouseUp, moves are ignored.
TEST_F(ConsoleWindowTest, LeftDragMovesTheWindowWithThePointer) {
    view.bounds = {3000, 2000, 3015, 465};
    console.MouseDown(MouseButton::Left, 150, 60);
    // The pointer moves 300 twips right and 45 up; the window follows, so the
    // pointer is at the same place inside it.
    console.MouseMove(450, 15);
    EXPECT_EQ(view.bounds.left, 3300);
    EXPECT_EQ(view.bounds.top, 1955);
    console.MouseMove(150, 60); // no further move on the screen
    EXPECT_EQ(view.bounds.left, 3300);
    EXPECT_EQ(view.bounds.top, 1955);
    console.MouseUp();
    console.MouseMove(900, 900);
    EXPECT_EQ(view.bounds.left, 3300);
}

// A right press never starts a drag. A release after a left press ends the drag, so later moves do
// nothing.
TEST_F(ConsoleWindowTest, RightButtonDoesNotDragAndAnyReleaseEndsADrag) {
    view.bounds = {3000, 2000, 3015, 465};
    console.MouseDown(MouseButton::Right, 150, 60);
    console.MouseMove(450, 15);
    EXPECT_TRUE(view.moves.empty());
    console.MouseDown(MouseButton::Left, 150, 60);
    console.MouseUp();
    console.MouseMove(450, 15);
    EXPECT_TRUE(view.moves.empty());
}

// Pointer moves at any of these x values never focus, minimise or collapse the window.
TEST_F(ConsoleWindowTest, PointerMovesNeverActAsTrayClicks) {
    const int focusedBefore = view.focused;
    for (const float x : {513.0f * 15, 515.0f * 15, 516.0f * 15}) {
        console.MouseMove(x, 0);
    }
    EXPECT_EQ(view.focused, focusedBefore);
    EXPECT_EQ(view.minimized, 0);
    EXPECT_TRUE(skin.hides.empty());
}

// A left press on the tray icon focuses the window only when it is in the Normal state.
TEST_F(ConsoleWindowTest, TrayLeftClickFocusesANormalWindowOnly) {
    console.TrayEvent(TrayMouse::LeftDown);
    EXPECT_EQ(view.focused, 1);
    view.state = WindowState::Minimized;
    console.TrayEvent(TrayMouse::LeftDown);
    EXPECT_EQ(view.focused, 1);
}

// With tray mode on, a double-click minimises and hides the window, and the next one restores and
// shows it. Without tray mode it only minimises.
TEST_F(ConsoleWindowTest, TrayDoubleClickMinimisesAndHidesThenRestores) {
    view.visible = true;
    console.TrayEvent(TrayMouse::LeftDoubleClick);
    EXPECT_EQ(view.state, WindowState::Minimized);
    EXPECT_FALSE(view.visible);
    console.TrayEvent(TrayMouse::LeftDoubleClick);
    EXPECT_EQ(view.state, WindowState::Normal);
    EXPECT_TRUE(view.visible);

    console.State().SysTray = false;
    console.TrayEvent(TrayMouse::LeftDoubleClick);
    EXPECT_EQ(view.state, WindowState::Minimized);
    EXPECT_TRUE(view.visible) << "without tray mode minimising does not hide";
}

// The toggle compares the picture shown with the skin's collapsed picture: when they differ it
// collapses (true), and when they match it restores (false). A right press on the tray icon and a
// double-click both toggle. With both pictures null they count as equal, so the toggle restores.
TEST_F(ConsoleWindowTest, CollapseToggleFollowsThePictureShown) {
    const auto normal = std::make_shared<const Picture>();
    const auto collapsed = std::make_shared<const Picture>();
    skin.hiddenPicture = collapsed;
    view.picture = normal;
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

// With the modifier held, only the first dropped path goes into the box, quoted. No launch is
// offered, and OnTop is untouched.
TEST_F(ConsoleWindowTest, ShiftDropPutsTheQuotedPathInTheBox) {
    const std::vector<std::string> files = {"C:\\My Files\\a.txt", "C:\\b.txt"};
    console.FilesDropped(files, DropModifiers::Held);
    EXPECT_EQ(view.box.Text(), "\"C:\\My Files\\a.txt\"");
    EXPECT_TRUE(launches.added.empty());
    EXPECT_TRUE(console.State().OnTop);
}

// A plain drop offers a launch for the first file: empty name, quoted path, editor shown. The
// console is lowered while the editor is open and raised again afterwards.
TEST_F(ConsoleWindowTest, PlainDropOffersANewLaunchWithTheConsoleLowered) {
    std::vector<ZOrder> whileOpen;
    launches.whileEditing = [&] { whileOpen = view.zOrders; };
    const std::vector<std::string> files = {"C:\\Tools\\edit.exe"};
    console.FilesDropped(files, DropModifiers::None);
    ASSERT_EQ(launches.added.size(), 1u);
    EXPECT_EQ(launches.added[0].name, "");
    EXPECT_EQ(launches.added[0].path, "\"C:\\Tools\\edit.exe\"");
    EXPECT_EQ(launches.added[0].editing, LaunchEditing::ShowEditor);
    EXPECT_THAT(whileOpen, ElementsAre(ZOrder::NotTopMost));
    EXPECT_THAT(view.zOrders, ElementsAre(ZOrder::NotTopMost, ZOrder::TopMost));
}

// An empty drop still lowers the console, but because OnTop was already off it is not raised
// again. The box text and the launches stay as they were.
TEST_F(ConsoleWindowTest, DropWithoutFilesLeavesTheBoxAndRestoresOnTop) {
    SetBoxQuietly("typed");
    console.State().OnTop = false;
    console.FilesDropped({}, DropModifiers::None);
    EXPECT_EQ(view.box.Text(), "typed");
    EXPECT_TRUE(launches.added.empty());
    EXPECT_FALSE(console.State().OnTop);
    EXPECT_THAT(view.zOrders, ElementsAre(ZOrder::NotTopMost));
}

} // namespace
} // namespace brindlecot::test
