#include "base/file_bytes.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace brindlecot {
namespace {

using test::TempFolder;

TEST(ReadFileBytes, GivesEveryByteUpToTheLimit) {
    const TempFolder folder;
    // Longer than one read, with NULs and line ends kept as they are.
    std::string bytes(200 * 1024, 'x');
    bytes[5] = '\0';
    bytes[70 * 1024] = '\r';
    const std::string path = folder.Write("data.bin", bytes);
    EXPECT_EQ(ReadFileBytes(path), bytes);
    EXPECT_EQ(ReadFileBytes(path, bytes.size()), bytes);
    EXPECT_FALSE(ReadFileBytes(path, bytes.size() - 1));
    EXPECT_EQ(ReadFileBytes(folder.Write("empty", "")), "");
}

TEST(ReadFileBytes, GivesNothingForWhatCannotBeRead) {
    const TempFolder folder;
    const std::string shortName = folder.Write("a", "cut short");
    for (const std::string& path : {folder.PathText("absent"), folder.FolderText(), std::string(),
                                    // The part before a NUL names another, existing file.
                                    shortName + std::string(1, '\0') + "b"}) {
        EXPECT_FALSE(ReadFileBytes(path)) << path;
    }
}

} // namespace
} // namespace brindlecot
