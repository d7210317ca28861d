/*
 * Tests the Win32 per-user file store: its folder is the program's own under the roaming
 * application data folder the shell reports, and CopyToNewFile creates missing folders on the way
 * but refuses to replace an existing file, returning an empty string on success and a message on
 * any failure, including a missing source.
 */
#include "adapters/win32/win32_user_files.h"

#include "support/temp_folder.h"

#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

namespace brindlecot {
namespace {

TEST(Win32UserFiles, FolderIsTheProgramsOwnInTheRoamingApplicationData) {
    char appData[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData), S_OK);
    EXPECT_EQ(win32::Win32UserFiles().Folder(), std::string(appData) + "\\Brindlecot");
}

TEST(Win32UserFiles, CopiesIntoNewFoldersButNeverOverAFile) {
    const test::TempFolder folder;
    const std::string shipped = folder.Write("shipped.ini", "[quit]\r\ncmd=!bye\r\n");
    const std::string own = folder.Write("own.ini", "[quit]\r\ncmd=!mine\r\n");
    const std::string made = folder.PathText("new\\deeper\\commands.ini");
    win32::Win32UserFiles files;

    EXPECT_EQ(files.CopyToNewFile(shipped, made), "");
    EXPECT_EQ(folder.Read("new\\deeper\\commands.ini"), "[quit]\r\ncmd=!bye\r\n");

    EXPECT_NE(files.CopyToNewFile(shipped, own), "");
    EXPECT_EQ(folder.Read("own.ini"), "[quit]\r\ncmd=!mine\r\n");

    EXPECT_NE(files.CopyToNewFile(folder.PathText("gone.ini"), folder.PathText("x.ini")), "");
    // A failed copy leaves no target file behind, so Read gives an empty optional.
    EXPECT_FALSE(folder.Read("x.ini"));
}

} // namespace
} // namespace brindlecot
