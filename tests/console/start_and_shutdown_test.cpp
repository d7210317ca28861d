#include "support/console_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace brindlecot::test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StartAndShutdownTest : public ConsoleFixture {
protected:
    StartAndShutdownTest() {
        launches.onLoad = [this] { completion.CompleteCommand(""); };
    }
};

TEST_F(StartAndShutdownTest, FirstStartUsesTheDefaults) {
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
    EXPECT_FALSE(console.State().keepHistory);
    EXPECT_FALSE(console.State().listApplications);
    EXPECT_THAT(view.zOrders, ElementsAre(ZOrder::TopMost));
    EXPECT_THAT(skin.placements, ElementsAre(Placement::OnScreen));
    EXPECT_EQ(launches.loads, 1);
    EXPECT_EQ(completion.Entries().size(), 41u);
}

// The skin shows the console with its place and on-top state; the command
// words, the launches, the stored history and the tray icon, which its
// first frame does not need, come after it.
TEST_F(StartAndShutdownTest, TheSkinShowsTheConsoleBeforeTheRestLoads) {
    WriteAliasFile("[quit]\ncmd=!bye\n");
    settings.SaveSetting("Settings", "MainLeft", "1200");
    settings.SaveSetting("Settings", "OnTop", "False");
    settings.SaveSetting("Settings", "KeepHistory", "True");
    settings.SaveSetting("History", "1", "dir");
    struct {
        int left = 0;
        std::size_t zOrders = 0;
        std::string quitWord;
        int launchLoads = -1;
        std::string newestLine;
        std::size_t trayShows = 1;
    } atSkin;
    skin.whileLoading = [&] {
        atSkin.left = view.bounds.left;
        atSkin.zOrders = view.zOrders.size();
        atSkin.quitWord = commands.Word(BuiltIn::Quit);
        atSkin.launchLoads = launches.loads;
        atSkin.newestLine = console.State().History[0];
        atSkin.trayShows = tray.shows.size();
    };
    console.Load();
    EXPECT_EQ(atSkin.left, 1200);
    EXPECT_EQ(atSkin.zOrders, 1u);
    EXPECT_EQ(atSkin.quitWord, "!quit");
    EXPECT_EQ(atSkin.launchLoads, 0);
    EXPECT_EQ(atSkin.newestLine, "");
    EXPECT_EQ(atSkin.trayShows, 0u);
    EXPECT_EQ(commands.Word(BuiltIn::Quit), "!bye");
    EXPECT_EQ(launches.loads, 1);
    EXPECT_EQ(console.State().History[0], "dir");
    EXPECT_THAT(tray.shows, ElementsAre(true));
}

// A start whose skin choice was given up has closed the console: nothing
// more loads, and no icon appears for a program that is ending.
TEST_F(StartAndShutdownTest, AStartGivenUpAtTheSkinLoadsNothingMore) {
    WriteAliasFile("[quit]\ncmd=!bye\n");
    skin.outcome = SkinLoad::Abandoned;
    console.Load();
    EXPECT_EQ(commands.Word(BuiltIn::Quit), "!quit");
    EXPECT_EQ(launches.loads, 0);
    EXPECT_THAT(tray.shows, IsEmpty());
}

TEST_F(StartAndShutdownTest, StartUpRestoresTheSavedPositionAndFlags) {
    settings.SaveSetting("Settings", "MainLeft", "1200");
    settings.SaveSetting("Settings", "MainTop", "-300");
    settings.SaveSetting("Settings", "OnTop", "False");
    settings.SaveSetting("Settings", "LogCommands", "True");
    settings.SaveSetting("Settings", "SysTray", "nonsense");
    settings.SaveSetting("Settings", "KeepHistory", "True");
    settings.SaveSetting("Settings", "Applications", "true");
    console.Load();
    EXPECT_EQ(view.bounds.left, 1200);
    EXPECT_EQ(view.bounds.top, -300);
    EXPECT_FALSE(console.State().OnTop);
    EXPECT_TRUE(console.State().LogCommands);
    EXPECT_TRUE(console.State().SysTray) << "an unreadable flag falls back to its default";
    EXPECT_TRUE(console.State().keepHistory);
    EXPECT_TRUE(console.State().listApplications);
    EXPECT_THAT(view.zOrders, ElementsAre(ZOrder::NotTopMost));
}

TEST_F(StartAndShutdownTest, OnlyAnExactSlashSForgetsTheSkin) {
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

TEST_F(StartAndShutdownTest, ShutdownHidesTheIconAndSavesPositionAndFlags) {
    console.Load();
    view.bounds.left = 4500;
    view.bounds.top = -15;
    console.State().LogCommands = true;
    console.State().SysTray = false;
    console.State().keepHistory = true;
    console.Unload();
    EXPECT_THAT(tray.shows, ElementsAre(true, false));
    EXPECT_EQ(settings.GetSetting("Settings", "MainLeft", ""), "4500");
    EXPECT_EQ(settings.GetSetting("Settings", "MainTop", ""), "-15");
    EXPECT_EQ(settings.GetSetting("Settings", "OnTop", ""), "True");
    EXPECT_EQ(settings.GetSetting("Settings", "LogCommands", ""), "True");
    EXPECT_EQ(settings.GetSetting("Settings", "SysTray", ""), "False");
    EXPECT_EQ(settings.GetSetting("Settings", "KeepHistory", ""), "True");
    EXPECT_EQ(settings.GetSetting("Settings", "Applications", ""), "False");
    EXPECT_EQ(settings.GetSetting("Settings", "Hotkey", ""), "Ctrl+Alt+Space");
    EXPECT_EQ(view.otherWindowsClosed, 1);
}

// Where the desktop places the console, the program never learns its place:
// the stored one, or none, stays as it was, and the flags are still saved.
TEST_F(StartAndShutdownTest, ShutdownKeepsTheStoredPlaceWhereTheDesktopPlacesTheConsole) {
    for (const char* stored : {"1200", ""}) {
        SCOPED_TRACE(stored);
        settings.DeleteSetting("Settings", "MainLeft");
        settings.DeleteSetting("Settings", "MainTop");
        if (*stored != '\0') {
            settings.SaveSetting("Settings", "MainLeft", stored);
            settings.SaveSetting("Settings", "MainTop", stored);
        }
        view.placedBy = WindowPlacing::Desktop;
        console.Load();
        view.bounds.left = -5475; // what the program believed after a drag
        console.State().LogCommands = true;
        console.Unload();
        EXPECT_EQ(settings.Contains("Settings", "MainLeft"), *stored != '\0');
        EXPECT_EQ(settings.GetSetting("Settings", "MainLeft", ""), stored);
        EXPECT_EQ(settings.GetSetting("Settings", "MainTop", ""), stored);
        EXPECT_EQ(settings.GetSetting("Settings", "LogCommands", ""), "True");
    }
}

// A hotkey switched off stays off: the empty value is written back as it is.
TEST_F(StartAndShutdownTest, ShutdownKeepsAHotkeySwitchedOff) {
    settings.SaveSetting("Settings", "Hotkey", "");
    console.Load();
    console.Unload();
    EXPECT_TRUE(settings.Contains("Settings", "Hotkey"));
    EXPECT_EQ(settings.GetSetting("Settings", "Hotkey", "?"), "");
}

// What the user changes is written soon after, not only at shutdown: over a
// store that holds the console's settings as a previous run left them.
class SavedOnChangeTest : public StartAndShutdownTest {
protected:
    SavedOnChangeTest() {
        for (const auto& [key, value] : {std::pair{"MainLeft", "1200"},
                                         {"MainTop", "600"},
                                         {"OnTop", "True"},
                                         {"LogCommands", "False"},
                                         {"SysTray", "True"},
                                         {"KeepHistory", "False"},
                                         {"Applications", "False"}}) {
            settings.SaveSetting("Settings", key, value);
        }
        console.Load();
        settings.writes.clear();
    }

    void Drag(float dx, float dy) {
        console.MouseDown(MouseButton::Left, 100, 100);
        console.MouseMove(100 + dx, 100 + dy);
        console.WindowMoved();
        console.MouseUp();
    }
};

TEST_F(SavedOnChangeTest, ADragsPlaceIsWrittenHalfASecondAfterItEnds) {
    console.MouseDown(MouseButton::Left, 100, 100);
    console.MouseMove(400, 250);
    console.WindowMoved();
    EXPECT_FALSE(timer.Waiting()) << "nothing is written while the drag goes on";
    console.MouseUp();
    timer.Advance(499ms);
    EXPECT_THAT(settings.writes, IsEmpty());
    timer.Advance(1ms);
    EXPECT_THAT(settings.writes, ElementsAre("Settings/MainLeft=1500", "Settings/MainTop=750"));
}

// A move by the window system (the keyboard, a tiling shortcut) is written
// once it has rested for the delay, as one write.
TEST_F(SavedOnChangeTest, AMoveIsWrittenOnceItHasEnded) {
    for (int step = 1; step <= 5; ++step) {
        view.bounds.left = 1200 + 300 * step;
        console.WindowMoved();
        timer.Advance(400ms);
    }
    EXPECT_THAT(settings.writes, IsEmpty());
    timer.Advance(100ms);
    EXPECT_THAT(settings.writes, ElementsAre("Settings/MainLeft=2700", "Settings/MainTop=600"));
}

// The same rule for each write: where the desktop places the console, a move
// is not written; a switch changed with it still is.
TEST_F(SavedOnChangeTest, AMoveIsNotWrittenWhereTheDesktopPlacesTheConsole) {
    view.placedBy = WindowPlacing::Desktop;
    view.bounds.left = 4500;
    console.WindowMoved();
    Submit("!log on");
    timer.Advance(500ms);
    EXPECT_THAT(settings.writes, ElementsAre("Settings/LogCommands=True"));
}

// Only what differs from the store is written: a switch turned off and on
// again in the burst, and a drag back to where it began, write nothing.
TEST_F(SavedOnChangeTest, ABurstOfChangesWritesWhatDiffersOnce) {
    Submit("!ontop off");
    Submit("!log on");
    Submit("!ontop on");
    Drag(300, 0);
    Drag(-300, 0);
    timer.Advance(500ms);
    EXPECT_THAT(settings.writes, ElementsAre("Settings/LogCommands=True"));
    EXPECT_FALSE(timer.Waiting());
}

TEST_F(SavedOnChangeTest, EachSwitchIsWrittenWhenALineChangesIt) {
    const struct Row {
        const char* line;
        const char* written;
    } rows[] = {
        {"!ontop off", "Settings/OnTop=False"},
        {"!log on", "Settings/LogCommands=True"},
        {"!systray off", "Settings/SysTray=False"},
        {"!systray on", "Settings/SysTray=True"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        settings.writes.clear();
        Submit(row.line);
        timer.Advance(500ms);
        EXPECT_THAT(settings.writes, ElementsAre(row.written));
    }
}

// The executor's other lines, and a click on the background, wait for
// nothing.
TEST_F(SavedOnChangeTest, ALineOrAClickThatChangesNothingStartsNoWait) {
    for (const char* line : {"#1+1", "?ontop", "!ontop on"}) {
        Submit(line);
    }
    console.MouseDown(MouseButton::Right, 100, 100);
    console.MouseUp();
    EXPECT_EQ(timer.starts, 0);
}

// A pass that ran before the settings were read would write the defaults
// over them; one after the shutdown would write twice.
TEST_F(StartAndShutdownTest, ChangesWaitForNothingBeforeStartUpOrAfterShutdown) {
    console.WindowMoved();
    EXPECT_EQ(timer.starts, 0);
    console.Load();
    Submit("!ontop off");
    EXPECT_TRUE(timer.Waiting());
    console.Unload();
    EXPECT_FALSE(timer.Waiting());
    console.WindowMoved();
    EXPECT_FALSE(timer.Waiting());
    EXPECT_EQ(settings.GetSetting("Settings", "OnTop", ""), "False") << "written at shutdown";
}

} // namespace
} // namespace brindlecot::test
