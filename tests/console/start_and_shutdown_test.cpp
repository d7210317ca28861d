#include "support/console_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;

class StartAndShutdownTest : public ConsoleFixture {
protected:
    StartAndShutdownTest() {
        launches.onLoad = [this] { completion.CompleteCommand(""); };
    }
};

TEST_F(StartAndShutdownTest, FirstStartUsesTheDefaultsAndLoadsTheSkinLast) {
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
    EXPECT_FALSE(console.State().keepHistory);
    EXPECT_THAT(view.zOrders, ElementsAre(ZOrder::TopMost));
    EXPECT_EQ(loadsBeforeSkin, 1);
    EXPECT_THAT(skin.placements, ElementsAre(Placement::OnScreen));
    EXPECT_EQ(completion.Entries().size(), 41u);
}

TEST_F(StartAndShutdownTest, StartUpRestoresTheSavedPositionAndFlags) {
    settings.SaveSetting("Settings", "MainLeft", "1200");
    settings.SaveSetting("Settings", "MainTop", "-300");
    settings.SaveSetting("Settings", "OnTop", "False");
    settings.SaveSetting("Settings", "LogCommands", "True");
    settings.SaveSetting("Settings", "SysTray", "nonsense");
    settings.SaveSetting("Settings", "KeepHistory", "True");
    console.Load();
    EXPECT_EQ(view.bounds.left, 1200);
    EXPECT_EQ(view.bounds.top, -300);
    EXPECT_FALSE(console.State().OnTop);
    EXPECT_TRUE(console.State().LogCommands);
    EXPECT_TRUE(console.State().SysTray) << "an unreadable flag falls back to its default";
    EXPECT_TRUE(console.State().keepHistory);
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
    EXPECT_EQ(settings.GetSetting("Settings", "Hotkey", ""), "Ctrl+Alt+Space");
    EXPECT_EQ(view.otherWindowsClosed, 1);
}

// A hotkey switched off stays off: the empty value is written back as it is.
TEST_F(StartAndShutdownTest, ShutdownKeepsAHotkeySwitchedOff) {
    settings.SaveSetting("Settings", "Hotkey", "");
    console.Load();
    console.Unload();
    EXPECT_TRUE(settings.Contains("Settings", "Hotkey"));
    EXPECT_EQ(settings.GetSetting("Settings", "Hotkey", "?"), "");
}

} // namespace
} // namespace brindlecot::test
