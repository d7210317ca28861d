/*
 * Tests how Windows shortcut files are recognised and gathered from Start menu folders.
 * IsShellLinkHeader needs at least the 76 header bytes and checks fixed bytes at their start.
 * GatherShortcuts walks the given Programs folders in order, passing over one that is missing, and
 * turns each accepted shortcut into an Application. Each Application is named by its file name
 * without the extension.
 */
#include "adapters/common/start_menu_shortcuts.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace brindlecot {
namespace {

using test::TempFolder;

// A shell link's 76-byte header and what a link says after it.
std::string ShellLink() {
    std::string link(
        "\x4C\x00\x00\x00\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 20);
    // Pads with 0x01 from byte 20 up to 276 bytes: the full 76-byte header and 200 bytes after it.
    link.resize(76 + 200, '\x01');
    return link;
}

TEST(IsShellLinkHeader, NeedsTheWholeHeaderWithItsSizeAndClass) {
    const std::string link = ShellLink();
    EXPECT_TRUE(IsShellLinkHeader(link));
    // Exactly 76 bytes pass and 75 fail, so only the header must be present, not the rest of a
    // link.
    EXPECT_TRUE(IsShellLinkHeader(std::string_view(link).substr(0, 76)));
    EXPECT_FALSE(IsShellLinkHeader(std::string_view(link).substr(0, 75)));
    std::string otherClass = link;
    otherClass[19] = '\x47';
    EXPECT_FALSE(IsShellLinkHeader(otherClass));
    // 'L' is 0x4C, the same as the first byte, so a right first byte and the right length alone do
    // not pass.
    EXPECT_FALSE(IsShellLinkHeader(std::string(76, 'L')));
}

// The user's Programs folder and all users', as the Start menu has them.
TEST(GatherShortcuts, NamesEachShortcutByItsFileTheUsersFirst) {
    const TempFolder root;
    for (const char* folder : {"user/Tools", "common/Games"}) {
        std::filesystem::create_directories(root.PathText(folder));
    }
    const std::string link = ShellLink();
    root.Write("user/Zed.lnk", link);
    root.Write("user/Tools/Fixture Calculator.LNK", link);
    root.Write("user/Tools/readme.txt", link);
    // It ends in .lnk but fails the header check. The expected names leave it out, as they leave
    // out the text file and the file of over a megabyte below.
    root.Write("user/broken.lnk", "not a shortcut, though named one");
    root.Write("user/huge.lnk", link + std::string(1024 * 1024, '\0'));
    root.Write("common/Games/Chess.lnk", link);
    root.Write("common/Zed.lnk", link);
    root.Write("common/\xC3\x89"
               "diteur.lnk",
               link); // "Éditeur"

    // The missing folder in the middle stops nothing. Within each folder the expected names follow
    // the byte order of their paths, which puts the non-ASCII name after Zed.
    const GatheredApplications gathered = GatherShortcuts(std::vector<std::string>{
        root.PathText("user"), root.PathText("nowhere"), root.PathText("common")});
    std::vector<std::string> names;
    for (const Application& application : gathered.applications) {
        names.push_back(application.name);
    }
    // Both "Zed"s: which of equal names counts is the console's choice.
    EXPECT_EQ(names, (std::vector<std::string>{"Fixture Calculator", "Zed", "Chess", "Zed",
                                               "\xC3\x89"
                                               "diteur"}));
    EXPECT_EQ(test::PathFromUtf8(gathered.applications[0].location),
              test::PathFromUtf8(root.PathText("user/Tools/Fixture Calculator.LNK")));
}

} // namespace
} // namespace brindlecot
