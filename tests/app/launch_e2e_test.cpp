// Launches whose names, or the prefixes typed before them, are not ASCII,
// typed with keys as a French or German keyboard gives them.

#include "app/console_process.h"
#include "app/linux_desktop.h"
#include "support/temp_folder.h"

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace brindlecot::test {
namespace {

// Launch0's settings name a non-ASCII program whose Path touches a file under the temporary
// folder, so that a run shows up as that file appearing.
TEST(Launch, NonAsciiNameCompletesAndRunsAfterAnyFirstCharacter) {
    const TempFolder out;
    const std::string ran = out.PathText("ran");
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin() +
                                                 "[Launch0]\n"
                                                 "Name=caf\xC3\xA9\n"
                                                 "Path=touch \"" +
                                                 ran + "\"\n"});
    program.WaitForConsole();
    // Each run is judged by polling for the touched file; PollUntil's default limit bounds the
    // wait.
    const auto runs = [&] { return PollUntil([&] { return std::filesystem::exists(ran); }); };

    desktop.Type("!ca");
    ASSERT_TRUE(program.WaitForBoxText("!caf\xC3\xA9")) << "not completed: " << program.BoxText();
    desktop.Tap(XK_Return);
    EXPECT_TRUE(runs()) << "the completed launch did not run";

    // The file from the first run is removed so that the second check proves a second run.
    std::filesystem::remove(ran);
    // This time every character is typed, the first non-ASCII, so no completion is involved.
    desktop.Type("\xC2\xA7"
                 "caf\xC3\xA9"); // "§café"
    ASSERT_TRUE(program.WaitForBoxText("\xC2\xA7"
                                       "caf\xC3\xA9"))
        << "typed: " << program.BoxText();
    desktop.Tap(XK_Return);
    EXPECT_TRUE(runs()) << "the launch did not run after \"\xC2\xA7\"";
    // Neither launch may leave a message in the console.
    EXPECT_TRUE(program.Messages().empty());
}

} // namespace
} // namespace brindlecot::test
