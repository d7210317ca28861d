/*
 * Checks that Win32FileLookup counts only existing, visible, non-system files as ordinary.
 * Read-only files and names outside the code page count. Folders, hidden, system and missing
 * files, wildcards, a path with an embedded NUL and the empty path do not.
 */
#include "adapters/win32/win32_file_lookup.h"
#include "adapters/win32/win32_text.h"

#include "support/temp_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace brindlecot {
namespace {

using namespace std::string_literals;

// The attributes replace all others on the file. An ASSERT failure here only returns from the
// helper, so the calling test goes on to the rows.
void SetAttributes(const std::string& utf8Path, DWORD attributes) {
    ASSERT_TRUE(SetFileAttributesW(win32::WideFromUtf8(utf8Path).c_str(), attributes));
}

TEST(Win32FileLookup, OnlyOrdinaryFilesCount) {
    const test::TempFolder folder;
    const std::string file = folder.Write("blue.ini", "[skin]\n");
    const std::string hidden = folder.Write("hidden.ini", "x");
    const std::string system = folder.Write("system.ini", "x");
    const std::string readOnly = folder.Write("readonly.ini", "x");
    const std::string unicode = folder.Write("caf\xC3\xA9 \xE2\x98\x95.ini", "x");
    SetAttributes(hidden, FILE_ATTRIBUTE_HIDDEN);
    SetAttributes(system, FILE_ATTRIBUTE_SYSTEM);
    SetAttributes(readOnly, FILE_ATTRIBUTE_READONLY);
    const struct {
        std::string path;
        bool ordinary;
    } rows[] = {
        {file, true},
        {readOnly, true},
        {unicode, true}, // a name the code page cannot hold
        {folder.FolderText(), false},
        {folder.FolderText() + "\\", false},
        {hidden, false},
        {system, false},
        {folder.PathText("missing.ini"), false},
        {folder.PathText("*.ini"), false}, // wildcards are not expanded
        {file + "\0.bmp"s, false},         // a NUL ends no path early
        {"", false},
    };
    const win32::Win32FileLookup lookup;
    for (const auto& row : rows) {
        EXPECT_EQ(lookup.IsOrdinaryFile(row.path), row.ordinary) << row.path;
    }
    SetAttributes(readOnly, FILE_ATTRIBUTE_NORMAL); // so that the folder can go
}

} // namespace
} // namespace brindlecot
