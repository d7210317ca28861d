/*
 * Checks how SkinFilePath turns a skin folder and a picture name into a path. With
 * NameMatching::AnyCaseEitherSeparator it reaches an existing file even through backslashes, other
 * letter cases, a leading ".\" or a doubled separator. Where no file matches, or under
 * NameMatching::AsGiven, it returns the folder and the name joined exactly as given.
 */
#include "adapters/common/skin_file_path.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace brindlecot {
namespace {

std::filesystem::path PathOf(const std::string& utf8) {
    // Goes through std::u8string so the bytes are read as UTF-8, not in the narrow encoding of the
    // system's locale.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A skin made on Windows, on a system whose names are exact: its pictures in
// a subfolder, named with "\" and in other letter cases than the files have.
TEST(SkinFilePath, FindsPicturesByEitherSeparatorInAnyCase) {
    const test::TempFolder skin;
    std::filesystem::create_directory(PathOf(skin.PathText("pictures")));
    const std::string back = skin.Write("pictures/back.bmp", "B");
    const std::string shown = skin.Write("Shown.BMP", "S");
    const std::string folder = skin.FolderText() + "/";
    const struct {
        const char* name;
        std::string file;
    } rows[] = {
        {"Shown.BMP", shown},         {"shown.bmp", shown},
        {"pictures/back.bmp", back},  {"pictures\\back.bmp", back},
        {"PICTURES\\Back.BMP", back}, {".\\Pictures\\\\back.bmp", back},
    };
    for (const auto& row : rows) {
        const std::string found =
            SkinFilePath(folder, row.name, NameMatching::AnyCaseEitherSeparator);
        // Compares the files, not the spellings, so the found path may use any separators or case
        // that lead to the same file.
        EXPECT_TRUE(std::filesystem::equivalent(PathOf(found), PathOf(row.file)))
            << row.name << " gave " << found;
    }
}

TEST(SkinFilePath, GivesTheNameAsAskedWhenNoFileMatches) {
    const test::TempFolder skin;
    skin.Write("shown.bmp", "S");
    const std::string folder = skin.FolderText() + "/";
    // "shown.bmp\\x" uses an existing file as if it were a folder, so it matches nothing and comes
    // back unchanged, backslash included.
    for (const char* name : {"pictures\\back.bmp", "shown.bmp\\x", "missing.bmp"}) {
        EXPECT_EQ(SkinFilePath(folder, name, NameMatching::AnyCaseEitherSeparator), folder + name);
    }
    // Under AsGiven the upper-case name comes back as typed, whether or not this file system would
    // reach shown.bmp by it.
    EXPECT_EQ(SkinFilePath(folder, "SHOWN.bmp", NameMatching::AsGiven), folder + "SHOWN.bmp")
        << "the system's own rules apply as they are";
}

} // namespace
} // namespace brindlecot
