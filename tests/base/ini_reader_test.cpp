/*
 * Checks the INI reading functions against a shared corpus of files, each paired with queries
 * whose expected answers are recorded. ReadIniText works on bytes in memory, ReadIni and IniFile
 * read a file written into a TempFolder, IniScanner is fed the bytes in chunks, and
 * ReadProfileStringText fills a caller's buffer. Later tests cover edge cases the corpus lacks:
 * unreadable paths, NUL bytes, UTF-16 text, a file rewritten after it was read, and very large
 * files. "ERROR" is the answer ReadIni and IniFile give whenever a value cannot be found.
 */
#include "base/ini_reader.h"

#include "base/ini_corpus.h"
#include "base/ini_scanner.h"
#include "base/profile_reader.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace brindlecot {
namespace {

using test::IniCorpus;
using test::TempFolder;

// Names the file, section and key of a query, so a failing EXPECT shows which corpus entry went
// wrong.
std::string QueryTrace(const test::IniCorpusFile& file, const test::IniQuery& query) {
    return file.name + " [" + query.section + "] " + query.key;
}

TEST(ReadIniText, GivesThePlatformsAnswerForEveryCorpusQuery) {
    for (const auto& file : IniCorpus()) {
        for (const auto& query : file.queries) {
            EXPECT_EQ(ReadIniText(file.bytes, query.section, query.key), query.expected)
                << QueryTrace(file, query);
        }
    }
}

TEST(ReadIni, ReadsCorpusFilesFromDisk) {
    const TempFolder folder;
    for (const auto& file : IniCorpus()) {
        const std::string path = folder.Write(file.name + ".ini", file.bytes);
        // The IniFile is built once per file and then answers every query, so it is checked
        // against the one-shot ReadIni on the same path.
        const IniFile readOnce(path);
        for (const auto& query : file.queries) {
            EXPECT_EQ(ReadIni(path, query.section, query.key), query.expected)
                << QueryTrace(file, query);
            EXPECT_EQ(readOnce.Read(query.section, query.key), query.expected)
                << QueryTrace(file, query);
        }
    }
}

// Files arrive in chunks: a line, a byte-order mark or a UTF-16 character
// may be split anywhere.
TEST(IniScanner, AnswersTheSameWhereverTheBytesAreSplit) {
    for (const auto& file : IniCorpus()) {
        for (const auto& query : file.queries) {
            const auto whole = FindIniValueText(file.bytes, query.section, query.key);
            // Pieces of 1 split every byte, and pieces of 3 or 7 fall across two-byte UTF-16 units
            // and across line ends at odd offsets.
            for (const std::size_t piece : {1u, 2u, 3u, 7u}) {
                IniScanner scanner(query.section, query.key);
                std::string_view rest = file.bytes;
                bool wantsMore = true;
                while (wantsMore && !rest.empty()) {
                    wantsMore = scanner.Push(rest.substr(0, piece));
                    // substr already clamps the last short piece, but remove_prefix past the end
                    // is undefined, so the step is clamped to what is left.
                    rest.remove_prefix(std::min(piece, rest.size()));
                }
                // Finish is called only while the scanner still wants input; once Push has
                // returned false it has its answer, and the rest of the bytes are never pushed.
                if (wantsMore) {
                    scanner.Finish();
                }
                EXPECT_EQ(scanner.Value(), whole)
                    << QueryTrace(file, query) << " in pieces of " << piece;
            }
        }
    }
}

struct BufferCase {
    std::string_view value;
    std::size_t size;
    std::string_view copied;
};

// Taken from the platform's reader with small buffers: a quoted value
// exactly one character short of the buffer loses its last character.
TEST(ProfileReader, CopiesValueAndNulAndLeavesTheRestOfTheBufferAlone) {
    // Only the first size bytes are handed over as the span. For example {"abcd", 4}: three
    // characters and the NUL fill the span, so the seven-byte buffer must read "abc\0###".
    const BufferCase cases[] = {
        {"abc", 200, "abc"},    {"abc", 4, "abc"},    {"abcd", 4, "abc"},      {"abc", 1, ""},
        {"\"ab\"", 3, "a"},     {"\"abc\"", 3, "ab"}, {"\"a\"", 2, ""},        {"\"ab\"", 2, "a"},
        {"\"abcd\"", 5, "abc"}, {"\"\"", 200, ""},    {"\"abc\"", 200, "abc"}, {"'abc'", 6, "abc"},
    };
    for (const auto& c : cases) {
        const std::string file = "[S]\nk=" + std::string(c.value) + "\n";
        // The three extra '#' bytes past the span show any write beyond the size that was passed.
        std::string buffer(c.size + 3, '#');
        const std::size_t count =
            ReadProfileStringText(file, "S", "k", std::span<char>(buffer.data(), c.size));
        const std::string expected =
            std::string(c.copied) + '\0' + std::string(buffer.size() - c.copied.size() - 1, '#');
        EXPECT_EQ(count, c.copied.size()) << c.value << " size " << c.size;
        EXPECT_EQ(buffer, expected) << c.value << " size " << c.size;
    }
}

TEST(ProfileReader, MissingKeyCopiesOnlyTheNul) {
    std::string buffer(8, '#');
    EXPECT_EQ(ReadProfileStringText("[S]\na=1\n", "S", "b", buffer), 0u);
    EXPECT_EQ(buffer, std::string("\0#######", 8));
    // With an empty span there is no room even for the NUL, and the count must still be 0.
    EXPECT_EQ(ReadProfileStringText("[S]\na=1\n", "S", "a", std::span<char>()), 0u);
}

TEST(ReadIni, FilesThatCannotBeReadAreMissing) {
    const TempFolder folder;
    const std::string empty = folder.Write("empty.ini", "");
    // Not UTF-8: a path the system may refuse to convert.
    const std::string badText = folder.PathText("") + "\xFF\xFE.ini";
    // An absent file, an empty path, an empty file, the folder itself and a path that is not UTF-8
    // must all read as "ERROR", both from ReadIni and from IniFile.
    for (const std::string& path :
         {folder.PathText("absent.ini"), std::string(), empty, folder.PathText(""), badText}) {
        EXPECT_EQ(ReadIni(path, "S", "a"), "ERROR") << path;
        EXPECT_EQ(IniFile(path).Read("S", "a"), "ERROR") << path;
    }
}

TEST(IniFile, AnswersFromTheFileAsItWasRead) {
    const TempFolder folder;
    const std::string path = folder.Write("a.ini", "[S]\na=before\n");
    const IniFile file(path);
    // The file is rewritten after the IniFile was built; the old object keeps the old text, and
    // only a new IniFile sees the new value.
    folder.Write("a.ini", "[S]\na=after\n");
    EXPECT_EQ(file.Read("S", "a"), "before");
    EXPECT_EQ(IniFile(path).Read("S", "a"), "after");
}

TEST(ReadIni, FindsFilesByNonAsciiPath) {
    const TempFolder folder;
    const std::string path = folder.Write("\xC3\xBC-\xE2\x82\xAC.ini", "[S]\na=found\n");
    EXPECT_EQ(ReadIni(path, "S", "a"), "found");
}

// A NUL byte ends the name or value it stands in, not the line.
TEST(ReadIniText, BinaryBytesEndNamesAndValuesSafely) {
    using namespace std::string_literals;
    // Key b is cut at its NUL before the '=', so its value 2 is still found, and [T\0x] opens
    // section T.
    const std::string file = "[S]\na=1\0tail\nb\0junk=2\n[T\0x]\nc=3\n\xFF\xFE\0\0=\xFF\n"s;
    EXPECT_EQ(ReadIniText(file, "S", "a"), "1");
    EXPECT_EQ(ReadIniText(file, "S", "b"), "2");
    EXPECT_EQ(ReadIniText(file, "T", "c"), "3");
    EXPECT_EQ(ReadIniText(file, "T", "\xFF\xFE"), "\xFF");
}

// The string is built with an explicit length of 38 because the UTF-16 text holds NUL bytes that
// would otherwise end the literal.
TEST(ReadIniText, DecodesUtf16ToUtf8) {
    // "[S]" then k=é, p=U+1F600, then two unpaired surrogates.
    const std::string little("\xFF\xFE[\0S\0]\0\n\0k\0=\0\xE9\0\n\0p\0=\0\x3D\xD8\x00\xDE\n\0"
                             "u\0=\0\x00\xDC\x00\xD8x\0",
                             38);
    EXPECT_EQ(ReadIniText(little, "S", "k"), "\xC3\xA9");
    EXPECT_EQ(ReadIniText(little, "S", "p"), "\xF0\x9F\x98\x80");
    EXPECT_EQ(ReadIniText(little, "S", "u"), "\xEF\xBF\xBD\xEF\xBF\xBDx");
    // A file cut in the middle of a pair or of a code unit.
    EXPECT_EQ(ReadIniText(little.substr(0, 24), "S", "p"), "\xEF\xBF\xBD");
    // Cut at 24 bytes, the text ends just after the first half of p's surrogate pair, so the lone
    // half reads as U+FFFD; cut at 17 bytes, é's code unit is whole and only the first byte of the
    // newline after it is lost.
    EXPECT_EQ(ReadIniText(little.substr(0, 17), "S", "k"), "\xC3\xA9");
}

TEST(ReadIni, HugeFilesAndLinesAreReadSafely) {
    const TempFolder folder;
    std::string manyKeys = "[S]\nfirst=1\n";
    const std::string_view filler = "filler=some value here\n";
    // Reserving the 24 MiB up front avoids repeated reallocation while the filler lines are
    // appended.
    manyKeys.reserve(24 * 1024 * 1024 + 64);
    while (manyKeys.size() < 24 * 1024 * 1024) {
        manyKeys += filler;
    }
    manyKeys += "[Last]\nk=end\n";
    const std::string many = folder.Write("many.ini", manyKeys);
    EXPECT_EQ(ReadIni(many, "S", "first"), "1");
    EXPECT_EQ(ReadIni(many, "S", "filler"), "some value here");
    // Section and key names match without regard to letter case, so "last" and "K" find [Last] k
    // at the very end of the file.
    EXPECT_EQ(ReadIni(many, "last", "K"), "end");
    EXPECT_EQ(ReadIni(many, "S", "absent"), "ERROR");

    const std::string oneLine =
        folder.Write("line.ini", "[S]\na=" + std::string(3 * 1024 * 1024, 'v') + "\nb=2");
    // The 3 MiB value comes back cut to 199 bytes, and the key on the next line is still found.
    EXPECT_EQ(ReadIni(oneLine, "S", "a"), std::string(199, 'v'));
    EXPECT_EQ(ReadIni(oneLine, "S", "b"), "2");
}

} // namespace
} // namespace brindlecot
