// The Linux program on a Wayland session (KWin's, headless, with XWayland):
// by default an X11 client, with the whole console; natively, when chosen,
// with what a Wayland client may have; and its hotkey as the desktop
// portal's shortcut. One KWin serves every test here.

#include "app/console_process.h"
#include "app/linux_desktop.h"
#include "app/stand_in_portal.h"

#include <X11/keysym.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace brindlecot::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kBlack = 0x000000;

// Stored at 200, 200 pixels.
constexpr int kStoredTwips = 3000;
constexpr int kStoredPixels = 200;

class WaylandSessionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { session_ = std::make_unique<LinuxDesktop>(WindowManager::KWin); }
    static void TearDownTestSuite() { session_.reset(); }

    // A white window over the whole screen, under what opens next, and gone
    // with the test.
    WaylandSessionTest() : backdrop_(desktop.OpenWindow("backdrop", {0, 0, 1280, 1024})) {}
    ~WaylandSessionTest() override { desktop.CloseWindow(backdrop_); }

    CompositorWindow WindowNamed(const std::string& caption) const {
        for (const CompositorWindow& window : kwin.Windows()) {
            if (window.caption == caption) {
                return window;
            }
        }
        return {};
    }

    static std::unique_ptr<LinuxDesktop> session_;
    LinuxDesktop& desktop = *session_;
    KWinSession& kwin = *session_->Compositor();
    const XWindow backdrop_;
};

std::unique_ptr<LinuxDesktop> WaylandSessionTest::session_;

// The console over the white backdrop, as the screen shows it: its cut-out
// corners show the white, and nowhere does the key colour show, nor the
// black a compositor draws where it ignores a window's shape. (The default
// skin has neither colour of its own.)
void ExpectSeeThroughCorners(const Screenshot& shot) {
    const int right = shot.width - 1;
    const int bottom = shot.height - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
        EXPECT_EQ(shot.At(x, y), kWhite) << "corner " << x << ", " << y;
    }
    EXPECT_NE(shot.At(shot.width / 2, shot.height / 2), kWhite) << "the console is there";
    int wrong = 0;
    for (const std::uint32_t pixel : shot.pixels) {
        wrong += pixel == kMagenta || pixel == kBlack ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0) << "pixels of magenta or black";
}

// Where nobody chose a Qt platform, the console is an X client through
// XWayland (the harness finds it through X alone): at its stored place,
// with see-through corners, and without a hotkey or a message where the
// bus offers no portal.
TEST_F(WaylandSessionTest, ByDefaultTheConsoleIsAnX11ClientAtItsPlaceWithSeeThroughCorners) {
    ConsoleProcess console(desktop, {.settings = SettingsAt(kStoredTwips, kStoredTwips),
                                     .sessionBus = kwin.SessionBus(),
                                     .qtPlatform = ""});
    const XWindow window = console.WaitForConsole();
    const ScreenRect place = desktop.GeometryOf(window);
    EXPECT_EQ(place.x, kStoredPixels);
    EXPECT_EQ(place.y, kStoredPixels);
    ExpectSeeThroughCorners(kwin.Shoot(place));
    EXPECT_TRUE(WindowNamed("Brindlecot").x11);
    EXPECT_EQ(console.Quit(), 0);
    EXPECT_THAT(console.Messages(), IsEmpty());
}

TEST_F(WaylandSessionTest, ByDefaultTheConsoleStaysAboveAWindowActivatedOverItAndComesBack) {
    ConsoleProcess console(desktop,
                           {.settings = SettingsAt(kStoredTwips, kStoredTwips), .qtPlatform = ""});
    console.WaitForConsole();
    const XWindow other = desktop.OpenWindow("other", {150, 150, 400, 300});
    const CompositorWindow over = WindowNamed("other");
    const CompositorWindow kept = WindowNamed("Brindlecot");
    EXPECT_TRUE(over.active);
    EXPECT_TRUE(kept.keptAbove);
    EXPECT_GT(kept.stacking, over.stacking);

    ConsoleProcess second(SameSession{console});
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_TRUE(console.WaitForConsoleFocus());
    desktop.CloseWindow(other);
    EXPECT_EQ(console.Quit(), 0);
}

TEST_F(WaylandSessionTest, ByDefaultADragMovesTheConsoleAndItsPlaceIsStored) {
    ConsoleProcess console(desktop,
                           {.settings = SettingsAt(kStoredTwips, kStoredTwips), .qtPlatform = ""});
    const XWindow window = console.WaitForConsole();
    desktop.Drag(window, 6, 20, 100, 60);
    // A key typed after the drag is handled after it: once the box shows
    // it, the window has taken its last step.
    desktop.Type("7");
    ASSERT_TRUE(console.WaitForBoxText("7"));
    desktop.Tap(XK_BackSpace);
    ASSERT_TRUE(console.WaitForBoxText(""));
    const ScreenRect place = desktop.GeometryOf(window);
    EXPECT_EQ(place.x, kStoredPixels + 100);
    EXPECT_EQ(place.y, kStoredPixels + 60);
    EXPECT_EQ(console.Quit(), 0);
    EXPECT_EQ(console.Setting("Settings", "MainLeft"), std::to_string(place.x * 15));
    EXPECT_EQ(console.Setting("Settings", "MainTop"), std::to_string(place.y * 15));
}

// Natively the compositor places the console and moves it when its
// background is dragged; the program never learns where it is, so the
// place stored before stays.
TEST_F(WaylandSessionTest, NativelyCornersAreSeeThroughADragMovesItAndNoPlaceIsStored) {
    ConsoleProcess console(
        desktop, {.settings = SettingsAt(kStoredTwips, kStoredTwips), .qtPlatform = "wayland"});
    const CompositorWindow shown = console.WaitForNativeConsole();
    ExpectSeeThroughCorners(kwin.Shoot({shown.x, shown.y, shown.width, shown.height}));

    // KWin begins the move a few pixels into the drag.
    kwin.Drag(shown.x + 6, shown.y + shown.height / 2, shown.x + 126,
              shown.y + shown.height / 2 + 80);
    CompositorWindow moved;
    EXPECT_TRUE(PollUntil([&] {
        moved = console.NativeConsole();
        return moved.x >= shown.x + 96 && moved.y >= shown.y + 64;
    })) << "at "
        << moved.x << ", " << moved.y << " from " << shown.x << ", " << shown.y;
    ASSERT_TRUE(PollUntil([&] { return console.NativeConsole().active; }));
    kwin.Type("!quit\n");
    EXPECT_EQ(console.WaitForExit(), 0);
    EXPECT_EQ(console.Setting("Settings", "MainLeft"), "3000");
    EXPECT_EQ(console.Setting("Settings", "MainTop"), "3000");
}

TEST_F(WaylandSessionTest, NativelyASecondStartWithAnActivationTokenBringsTheConsoleForward) {
    ConsoleProcess console(desktop, {.settings = SettingsWithSkin(), .qtPlatform = "wayland"});
    console.WaitForNativeConsole();
    ASSERT_TRUE(desktop.Activate(backdrop_));
    ASSERT_TRUE(PollUntil([&] { return !console.NativeConsole().active; }));

    ConsoleProcess second(SameSession{console, {}, kwin.ActivationToken()});
    EXPECT_EQ(second.WaitForExit(), 0);
    EXPECT_TRUE(PollUntil([&] { return console.NativeConsole().active; }));
}

// The portal's calls as the stand-in wrote them: the session it made, with
// the shortcut offered as KDE Plasma 5.27 takes it, and the shortcut bound
// in it with the "Hotkey" setting's key.
void ExpectShortcutBound(const StandInPortal& portal) {
    const std::string created = portal.WaitForCall("CreateSession ");
    const std::string bound = portal.WaitForCall("BindShortcuts ");
    ASSERT_FALSE(created.empty());
    std::istringstream fields(bound);
    std::string call, session, id, trigger;
    fields >> call >> session >> id >> trigger;
    EXPECT_EQ(created, "CreateSession " + session + " summon CTRL+ALT+space");
    EXPECT_EQ(id, "summon");
    EXPECT_EQ(trigger, "CTRL+ALT+space");
}

// On a Wayland session the hotkey is the portal's shortcut, for an X client
// and a native one alike; its press brings the console forward, natively
// with the activation token the portal gives with it.
TEST_F(WaylandSessionTest, TheHotkeyIsThePortalsShortcut) {
    for (const char* platform : {"", "wayland"}) {
        SCOPED_TRACE(*platform == '\0' ? "X11 client" : "native");
        StandInPortal portal(kwin.SessionBus(), PortalAnswer::Binds);
        ConsoleProcess console(desktop, {.settings = SettingsWithSkin(),
                                         .sessionBus = kwin.SessionBus(),
                                         .qtPlatform = platform});
        const bool native = *platform != '\0';
        if (native) {
            console.WaitForNativeConsole();
        } else {
            console.WaitForConsole();
        }
        ExpectShortcutBound(portal);
        ASSERT_TRUE(desktop.Activate(backdrop_));
        portal.Press("summon", native ? kwin.ActivationToken() : "");
        EXPECT_TRUE(PollUntil([&] { return WindowNamed("Brindlecot").active; }));
        EXPECT_THAT(console.Messages(), IsEmpty());
        console.Crash();
    }
}

TEST_F(WaylandSessionTest, AShortcutThePortalRefusesIsToldOnceAsAKeyHeldElsewhere) {
    StandInPortal portal(kwin.SessionBus(), PortalAnswer::Refuses);
    ConsoleProcess console(
        desktop,
        {.settings = SettingsWithSkin(), .sessionBus = kwin.SessionBus(), .qtPlatform = ""});
    ASSERT_TRUE(console.WaitForMessages(1));
    EXPECT_THAT(console.Messages()[0].text,
                HasSubstr("\"Ctrl+Alt+Space\" of the setting \"Hotkey\" is held by another"));
}

} // namespace
} // namespace brindlecot::test
