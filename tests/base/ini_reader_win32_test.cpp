// Compares the INI reader with the platform's own profile reader on every
// file of the corpus. Each file is written to the temporary folder and
// queried by every name it holds, in other letter case, with blanks around
// and by names it lacks.

#include "base/ini_corpus.h"
#include "base/ini_reader.h"
#include "base/profile_reader.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {
namespace {

// The buffer size PlatformReadIni passes to the platform; with one byte kept for the NUL, a value
// reads as at most 199 bytes.
constexpr DWORD kBufferSize = 200;
// Caps how many mismatches are reported one by one; every mismatch is still counted for the final
// check.
constexpr int kMostFailuresShown = 40;

// ReadIni's steps over the platform's reader.
std::string PlatformReadIni(const std::string& path, const std::string& section,
                            const std::string& key) {
    // The buffer is filled with blanks, so after the call the value runs up to the NUL the
    // platform writes, and the blanks around it can be found.
    std::string buffer(kBufferSize, ' ');
    if (GetPrivateProfileStringA(section.c_str(), key.c_str(), nullptr, buffer.data(), kBufferSize,
                                 path.c_str()) == 0) {
        return "ERROR";
    }
    // The NUL is not a blank, so last finds it. For a quoted "  hide me  " the platform copies the
    // inner text; first skips the two leading blanks, and substr keeps "hide me  " up to the NUL.
    const auto first = buffer.find_first_not_of(' ');
    const auto last = buffer.find_last_not_of(' ');
    return buffer.substr(first, last - first);
}

// The text in quotes with every byte outside printable ASCII escaped, cut
// after limit bytes.
std::string Shown(std::string_view text, std::size_t limit = 60) {
    std::string out = "\"";
    for (const char c : text.substr(0, limit)) {
        const auto byte = static_cast<unsigned char>(c);
        // Backslash and the double quote are escaped as well, so the quoted text cannot be misread
        // where it starts or ends.
        if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '"') {
            out += c;
        } else {
            char escaped[8];
            // "\xHH" takes four characters plus the NUL, which fits in the eight bytes.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    out += text.size() > limit ? "\"... (" + std::to_string(text.size()) + " bytes)" : "\"";
    return out;
}

// Only ASCII letters change, so each variant keeps the byte length of its name, and other bytes
// stay as they are.
std::string SwapAsciiCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The temporary folder's path as the platform's reader takes it (ANSI) and
// as ReadIni takes it (UTF-8).
struct TempFolderPath {
    std::string ansi;
    std::string utf8;
};

TempFolderPath GetTempFolder() {
    // The path is taken in the ANSI code page for the platform's reader, widened to UTF-16 and
    // then written as UTF-8 for ReadIni; each UTF-16 unit takes at most three UTF-8 bytes, hence
    // length * 3.
    char ansi[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(sizeof ansi, ansi);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi, static_cast<int>(length), wide.data(),
                        static_cast<int>(wide.size()));
    std::string utf8(length * 3, '\0');
    utf8.resize(static_cast<std::size_t>(
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                            static_cast<int>(utf8.size()), nullptr, nullptr)));
    return {std::string(ansi, length), utf8};
}

// Every name as written, in swapped letter case and with blanks around,
// plus a name the file does not hold.
std::vector<std::string> NameVariants(const std::set<std::string>& names) {
    // The set removes duplicate names, so each name gives its three variants once; the blanks and
    // tab around the third variant test trimming.
    std::vector<std::string> variants = {"missing"};
    for (const auto& name : names) {
        variants.insert(variants.end(), {name, SwapAsciiCase(name), "\t " + name + " "});
    }
    return variants;
}

// The corpus files written to the temporary folder, removed afterwards.
class IniReaderAgainstPlatform : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every test shares the same written files.
    static void SetUpTestSuite() {
        const TempFolderPath folder = GetTempFolder();
        ASSERT_FALSE(folder.ansi.empty());
        for (const auto& file : test::IniCorpus()) {
            const std::string name = "brindlecot-ini-" + file.name + ".ini";
            const std::string path = folder.ansi + name;
            // Binary mode keeps the corpus bytes exactly as they are, with no newline translation.
            FILE* out = std::fopen(path.c_str(), "wb");
            ASSERT_NE(out, nullptr) << path;
            std::fwrite(file.bytes.data(), 1, file.bytes.size(), out);
            std::fclose(out);
            // Each file keeps its ANSI path for the platform and its UTF-8 path for ReadIni and
            // ReadProfileString.
            written_.push_back({file, path, folder.utf8 + name});
        }
    }
    static void TearDownTestSuite() {
        for (const auto& file : written_) {
            DeleteFileA(file.path.c_str());
        }
        written_.clear();
    }

    struct WrittenFile {
        test::IniCorpusFile file;
        std::string path;
        std::string utf8Path;
    };
    // Shared by every test of the suite; it is filled in SetUpTestSuite and emptied in
    // TearDownTestSuite after the files are deleted.
    static inline std::vector<WrittenFile> written_;
};

// Keeps the recorded corpus answers honest: the platform itself must give each one, or the
// portable tests compare against wrong values.
TEST_F(IniReaderAgainstPlatform, RecordedAnswersAreThePlatformsAnswers) {
    for (const auto& [file, path, utf8Path] : written_) {
        for (const auto& query : file.queries) {
            EXPECT_EQ(PlatformReadIni(path, query.section, query.key), query.expected)
                << file.name << ".ini [" << query.section << "] " << query.key;
        }
    }
}

TEST_F(IniReaderAgainstPlatform, ReadIniAgreesOnEveryQueryOfEveryFile) {
    int failures = 0;
    int queries = 0;
    for (const auto& [file, path, utf8Path] : written_) {
        std::set<std::string> sections;
        std::set<std::string> keys;
        for (const auto& query : file.queries) {
            sections.insert(query.section);
            keys.insert(query.key);
        }
        for (const auto& section : NameVariants(sections)) {
            for (const auto& key : NameVariants(keys)) {
                ++queries;
                const std::string platform = PlatformReadIni(path, section, key);
                const std::string ours = ReadIni(utf8Path, section, key);
                const std::string fromText = ReadIniText(file.bytes, section, key);
                // Both the on-disk ReadIni and the in-memory ReadIniText must agree with the
                // platform. Because of &&, failures is counted only for a mismatch, and a message
                // is written only for the first kMostFailuresShown of them.
                if ((ours != platform || fromText != platform) &&
                    ++failures <= kMostFailuresShown) {
                    ADD_FAILURE() << file.name << ".ini, section " << Shown(section) << ", key "
                                  << Shown(key) << ": ReadIni gives " << Shown(ours)
                                  << ", ReadIniText " << Shown(fromText) << ", the platform "
                                  << Shown(platform);
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << queries << " queries";
}

// The buffer contract itself, with small buffers where cutting shows.
TEST_F(IniReaderAgainstPlatform, ProfileReaderFillsTheBufferAsThePlatformDoes) {
    for (const auto& [file, path, utf8Path] : written_) {
        // Only these two corpus files hold the quoted values and long values where cutting to the
        // buffer shows.
        if (file.name != "quotes" && file.name != "value_lengths") {
            continue;
        }
        for (const auto& query : file.queries) {
            // Small sizes cut short values, and sizes from 198 to 201 lie around the 200-byte
            // buffer that ReadIni uses.
            for (const DWORD size : {1, 2, 3, 4, 5, 6, 7, 8, 198, 199, 200, 201}) {
                // Four spare '#' bytes past the size show whether either reader writes beyond the
                // buffer it was given.
                std::string platform(size + 4, '#');
                std::string ours = platform;
                const DWORD platformCount =
                    GetPrivateProfileStringA(query.section.c_str(), query.key.c_str(), nullptr,
                                             platform.data(), size, path.c_str());
                const std::size_t ourCount = ReadProfileString(utf8Path, query.section, query.key,
                                                               std::span<char>(ours.data(), size));
                EXPECT_EQ(ourCount, platformCount) << file.name << ".ini [" << query.section << "] "
                                                   << query.key << " size " << size;
                // Both whole buffers, NULs and spare bytes included, are compared as escaped text,
                // so a failure shows each byte readably.
                EXPECT_EQ(Shown(ours, ours.size()), Shown(platform, platform.size()))
                    << file.name << ".ini [" << query.section << "] " << query.key << " size "
                    << size;
            }
        }
    }
}

// Both readers must give "ERROR" for a file that was never written.
TEST(IniReaderAgainstPlatformMissing, MissingFileReadsAsError) {
    const TempFolderPath folder = GetTempFolder();
    const std::string name = "brindlecot-ini-never-written.ini";
    EXPECT_EQ(PlatformReadIni(folder.ansi + name, "S", "a"), "ERROR");
    EXPECT_EQ(ReadIni(folder.utf8 + name, "S", "a"), "ERROR");
}

} // namespace
} // namespace brindlecot
