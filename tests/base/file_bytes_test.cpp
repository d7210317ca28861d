#include "base/file_bytes.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace brindlecot {
namespace {

using test::TempFolder;

// Sizes around the first read's end and one of many reads, with NULs and
// line ends kept as they are.
TEST(ReadFileBytes, GivesEveryByteUpToTheLimit) {
    const TempFolder folder;
    constexpr std::size_t kSizes[] = {0, 1, 4095, 4096, 4097, 8192, 200 * 1024};
    for (const std::size_t size : kSizes) {
        SCOPED_TRACE(size);
        std::string bytes(size, 'x');
        for (std::size_t at = 0; at < size; at += 1000) {
            bytes[at] = static_cast<char>(at % 3 == 0 ? '\0' : '\r');
        }
        const std::string path = folder.Write("data.bin", bytes);
        EXPECT_EQ(ReadFileBytes(path), bytes);
        EXPECT_EQ(ReadFileBytes(path, size), bytes);
        if (size > 0) {
            EXPECT_FALSE(ReadFileBytes(path, size - 1));
        }
    }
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
