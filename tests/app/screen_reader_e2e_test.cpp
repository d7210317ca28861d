// What a screen reader hears of the Linux program, read through AT-SPI on an
// accessibility bus of the test's own: the console is a window named as the
// program, its box is named and says what Enter does, and the launch
// editor's browse button is named for what it does.

#include "app/console_process.h"
#include "app/linux_desktop.h"
#include "app/session_bus.h"

#include <X11/keysym.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

using ::testing::HasSubstr;

// The first object with this name, once the screen reader can read one.
std::optional<AccessibleObject> WaitForObject(const AccessibilityBus& bus,
                                              const std::string& name) {
    std::optional<AccessibleObject> found;
    PollUntil([&] {
        const std::vector<AccessibleObject> objects = bus.Objects("Brindlecot");
        const auto named = std::find_if(objects.begin(), objects.end(),
                                        [&](const AccessibleObject& o) { return o.name == name; });
        if (named != objects.end()) {
            found = *named;
        }
        return found.has_value();
    });
    return found;
}

TEST(ScreenReaderE2eTest, NamesTheConsoleItsBoxAndTheBrowseButton) {
    LinuxDesktop desktop;
    SessionBus session;
    AccessibilityBus accessibility(session);
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin(),
                                     .sessionBus = session.Address(),
                                     .environment = {{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}}});
    program.WaitForConsole();

    const std::optional<AccessibleObject> box = WaitForObject(accessibility, "Command");
    ASSERT_TRUE(box.has_value()) << program.Output();
    EXPECT_EQ(box->role, "text");
    EXPECT_THAT(box->description, HasSubstr("press Enter to run it"));
    const std::optional<AccessibleObject> window = WaitForObject(accessibility, "Brindlecot");
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->depth, 1);
    EXPECT_EQ(window->role, "frame");

    desktop.Type("!newlaunch");
    desktop.Tap(XK_Return);
    ASSERT_TRUE(program.WaitForFocusedDialog());
    const std::optional<AccessibleObject> browse = WaitForObject(accessibility, "Browse");
    ASSERT_TRUE(browse.has_value());
    EXPECT_EQ(browse->role, "push button");
    const std::optional<AccessibleObject> editor = WaitForObject(accessibility, "Edit Launch");
    ASSERT_TRUE(editor.has_value());
    EXPECT_EQ(editor->role, "dialog");

    desktop.Tap(XK_Escape);
    ASSERT_TRUE(program.WaitForConsoleFocus());
    EXPECT_EQ(program.Quit(), 0);
}

} // namespace
} // namespace brindlecot::test
