// A skin made on Windows: pictures in a subfolder, named with "\" and in
// other letter cases than the files have.

#include "app/console_process.h"
#include "app/linux_desktop.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace brindlecot::test {
namespace {

TEST(SkinFiles, PicturesNamedTheWindowsWayLoadWithTheirShape) {
    const TempFolder skin;
    const std::filesystem::path shipped =
        std::filesystem::path(BuiltProgram()).parent_path() / "skins/default";
    std::filesystem::create_directory(skin.PathText("Pictures"));
    for (const char* name : {"default.bmp", "default-hidden.bmp", "default-launch.bmp"}) {
        std::filesystem::copy_file(shipped / name, skin.PathText(std::string("Pictures/") + name));
    }
    const std::string skinFile =
        skin.Write("windows.ini", "[background]\r\n"
                                  "image=pictures\\DEFAULT.bmp\r\n"
                                  "hideimage=PICTURES\\Default-Hidden.BMP\r\n"
                                  "launch=.\\Pictures\\default-launch.bmp\r\n"
                                  "width=300\r\n"
                                  "height=40\r\n");
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin(skinFile)});
    const XWindow console = program.WaitForConsole();
    EXPECT_TRUE(program.Messages().empty()) << "a picture was not found";
    EXPECT_EQ(desktop.GeometryOf(console).width, 300);
    // The picture's rounded corners are cut out of the window.
    EXPECT_FALSE(desktop.ShapeContains(console, 0, 0));
    EXPECT_FALSE(desktop.ShapeContains(console, 299, 39));
    EXPECT_TRUE(desktop.ShapeContains(console, 150, 20));
}

} // namespace
} // namespace brindlecot::test
