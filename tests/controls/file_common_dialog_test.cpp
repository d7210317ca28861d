/*
 * Tests the wrapper around the system's file open and save dialogs, using a fake port that records
 * the record each call hands it and returns an answer the test sets. Results come back as text
 * ending in NUL: a lone NUL for a cancel, a path plus one NUL for a single choice, and for several
 * files a folder, the names and a final double NUL, which Count and GetMultiFilename read after
 * the call. The tests also cover the flags for each call, the filter's bars turned into NULs,
 * texts kept between dialogs, the separator given at construction, and an answer too long for the
 * buffer.
 */
#include "controls/file_common_dialog.h"
#include "support/fake_file_dialog_port.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brindlecot {
namespace {

using namespace std::string_literals;
using test::FakeFileDialogPort;
using test::PickedFile;
using test::PickedFiles;

// What a cancel returns: a string holding one NUL character.
const std::string kLoneNul(1, '\0');

class FileCommonDialogTest : public ::testing::Test {
protected:
    // The record handed to the port on the given call, counting from 0; at() throws if that call
    // never happened, which fails the test.
    const FileDialogRecord& Handed(std::size_t call = 0) const {
        return port.calls.at(call).record;
    }

    FakeFileDialogPort port;
    // Backslash is the separator GetMultiFilename puts between folder and name.
    FileCommonDialog dialog{port, '\\'};
};

TEST_F(FileCommonDialogTest, CancelGivesOneNulAndNoPath) {
    const std::string result = dialog.GetFileOpenName(Selection::Single);
    // The fake's default answer is a cancel; Count then reads 0, where before any dialog it reads
    // -1.
    EXPECT_EQ(result, kLoneNul);
    EXPECT_EQ(ChosenPath(result), std::nullopt);
    EXPECT_EQ(dialog.Count(), 0);
}

TEST_F(FileCommonDialogTest, OneChosenFileGivesItsPathAndOneNul) {
    port.answer = PickedFile("C:\\x\\y.txt");
    const std::string result = dialog.GetFileOpenName(Selection::Single);
    EXPECT_EQ(result, "C:\\x\\y.txt\0"s);
    // ChosenPath drops the trailing NUL, and Count stays 0 after a single-selection call.
    EXPECT_EQ(ChosenPath(result), "C:\\x\\y.txt");
    EXPECT_EQ(dialog.Count(), 0);
}

TEST_F(FileCommonDialogTest, EveryDialogStartsFromAnEmptyBuffer) {
    port.answer = PickedFile("C:\\x\\y.txt");
    dialog.GetFileOpenName(Selection::Single);
    dialog.GetFileSaveName();

    // Each call hands over a buffer of kFileBufferSize characters, a NUL followed by spaces,
    // whatever the previous call returned.
    const std::string empty = '\0' + std::string(kFileBufferSize - 1, ' ');
    ASSERT_EQ(port.calls.size(), 2U);
    EXPECT_EQ(Handed(0).file, empty);
    EXPECT_EQ(Handed(1).file, empty);
}

TEST_F(FileCommonDialogTest, FlagsFollowEachCall) {
    port.answer = PickedFile("C:\\x\\y.txt");
    dialog.GetFileOpenName(Selection::Multiple);
    dialog.GetFileOpenName(Selection::Single);
    EXPECT_EQ(dialog.GetFileSaveName(), "C:\\x\\y.txt\0"s);

    ASSERT_EQ(port.calls.size(), 3U);
    EXPECT_EQ(port.calls[0].kind, FakeFileDialogPort::Kind::Open);
    // Open with Multiple differs from single open and from save only by 0x200; the other two calls
    // hand over the same flags.
    EXPECT_EQ(Handed(0).flags, 0x80204U);
    EXPECT_EQ(port.calls[1].kind, FakeFileDialogPort::Kind::Open);
    EXPECT_EQ(Handed(1).flags, 0x80004U);
    EXPECT_EQ(port.calls[2].kind, FakeFileDialogPort::Kind::Save);
    EXPECT_EQ(Handed(2).flags, 0x80004U);
}

// Every bar becomes a NUL and one more NUL ends the list, so a filter that ends in a bar ends in
// two NULs and an empty filter becomes a lone NUL.
TEST_F(FileCommonDialogTest, FilterTurnsBarsIntoNulsAndEndsInOne) {
    const struct {
        std::string written;
        std::string handed;
    } cases[] = {
        {"All files|*.*", "All files\0*.*\0"s},
        {"Skins|*.ini|", "Skins\0*.ini\0\0"s},
        {"Skins|*.ini|All files|*.*", "Skins\0*.ini\0All files\0*.*\0"s},
        {"", "\0"s},
    };
    for (const auto& c : cases) {
        dialog.SetFilter(c.written);
        dialog.GetFileOpenName(Selection::Single);
        EXPECT_EQ(port.calls.back().record.filter, c.handed) << c.written;
    }
}

TEST_F(FileCommonDialogTest, TextsStayNullUntilSetAndAreKeptBetweenDialogs) {
    EXPECT_EQ(dialog.WindowTitle(), "");
    dialog.GetFileOpenName(Selection::Single);
    // Before any setter runs, the record holds owner 0 and no filter, directory, title or
    // extension at all, not even empty strings, though WindowTitle reads as empty; once set, the
    // values go to every later open and save.
    EXPECT_EQ(Handed(0), (FileDialogRecord{.owner = 0,
                                           .filter = std::nullopt,
                                           .initialDirectory = std::nullopt,
                                           .title = std::nullopt,
                                           .defaultExtension = std::nullopt,
                                           .flags = 0x80004,
                                           .file = Handed(0).file}));

    dialog.SetObjectOwner(0xABCD);
    dialog.SetFilter("All files|*.*");
    dialog.SetInitialDirectory("C:\\");
    dialog.SetWindowTitle("Launch Path");
    dialog.SetDefaultExtension("ini");
    dialog.GetFileOpenName(Selection::Single);
    dialog.GetFileSaveName();

    for (std::size_t call : {1U, 2U}) {
        EXPECT_EQ(Handed(call).owner, 0xABCDU);
        EXPECT_EQ(Handed(call).filter, "All files\0*.*\0"s);
        EXPECT_EQ(Handed(call).initialDirectory, "C:\\");
        EXPECT_EQ(Handed(call).title, "Launch Path");
        EXPECT_EQ(Handed(call).defaultExtension, "ini");
    }
    EXPECT_EQ(dialog.InitialDirectory(), "C:\\");
    EXPECT_EQ(dialog.WindowTitle(), "Launch Path");
    EXPECT_EQ(dialog.DefaultExtension(), "ini");
}

TEST_F(FileCommonDialogTest, CountReadsTheLastResult) {
    // Before any dialog, Count is -1 and every name is empty; after a call it counts that call's
    // result: three names give 3, a single pick in a multiple dialog gives 1, and an empty answer
    // gives 0.
    EXPECT_EQ(dialog.Count(), -1);
    EXPECT_EQ(dialog.GetMultiFilename(1), "");

    port.answer = PickedFiles("C:\\dir", {"a.txt", "b.txt", "c.txt"});
    EXPECT_EQ(dialog.GetFileOpenName(Selection::Multiple), "C:\\dir\0a.txt\0b.txt\0c.txt\0\0"s);
    EXPECT_EQ(dialog.Count(), 3);

    // The system answers a single pick in a multiple-selection dialog with
    // the full path and two NULs.
    port.answer = "C:\\x\\y.txt\0\0"s;
    dialog.GetFileOpenName(Selection::Multiple);
    EXPECT_EQ(dialog.Count(), 1);
    // For that single pick, number 1 gives the whole path.
    EXPECT_EQ(dialog.GetMultiFilename(1), "C:\\x\\y.txt");

    port.answer.clear();
    dialog.GetFileOpenName(Selection::Multiple);
    EXPECT_EQ(dialog.Count(), 0);
}

// Numbers 1 to n join the folder and a name, and n+1 gives the folder alone; 0, negatives and
// larger numbers give nothing, a folder that already ends in the separator gets no second one, and
// a single-selection result gives nothing.
TEST_F(FileCommonDialogTest, MultiFilenameJoinsFolderAndName) {
    const struct {
        std::string answer;
        int number;
        std::string path;
    } cases[] = {
        {PickedFiles("C:\\dir", {"a.txt", "b.txt"}), 1, "C:\\dir\\a.txt"},
        {PickedFiles("C:\\dir", {"a.txt", "b.txt"}), 2, "C:\\dir\\b.txt"},
        {PickedFiles("C:\\dir", {"a.txt", "b.txt"}), 3, "C:\\dir"}, // one past the last
        {PickedFiles("C:\\", {"a.txt", "b.txt"}), 2, "C:\\b.txt"},
        {PickedFiles("C:\\dir", {"a.txt", "b.txt"}), 0, ""},
        {PickedFiles("C:\\dir", {"a.txt", "b.txt"}), 4, ""},
        {PickedFiles("C:\\dir", {"a.txt", "b.txt"}), 32767, ""},
        {PickedFiles("C:\\dir", {"a.txt", "b.txt"}), -1, ""},
        {PickedFile("C:\\x\\y.txt"), 1, ""},
        {"", 1, ""},
    };
    for (const auto& c : cases) {
        port.answer = c.answer;
        dialog.GetFileOpenName(Selection::Multiple);
        EXPECT_EQ(dialog.GetMultiFilename(c.number), c.path) << c.number;
    }
}

TEST(FileCommonDialogSeparator, MultiFilenameUsesTheDialogsSeparator) {
    FakeFileDialogPort port;
    FileCommonDialog dialog(port, '/');
    port.answer = PickedFiles("/home/me", {"a.txt"});
    dialog.GetFileOpenName(Selection::Multiple);
    EXPECT_EQ(dialog.GetMultiFilename(1), "/home/me/a.txt");

    port.answer = PickedFiles("/", {"a.txt"});
    dialog.GetFileOpenName(Selection::Multiple);
    EXPECT_EQ(dialog.GetMultiFilename(1), "/a.txt");
}

TEST_F(FileCommonDialogTest, SelectionTooLongForTheBufferCountsAsCancel) {
    // Needed sizes whose first character is a NUL or a space, and one whose
    // characters are neither.
    for (const std::size_t needed : {512U, 288U, 300U}) {
        SCOPED_TRACE(needed);
        // The length of the answer with an empty name, so needed minus this is the name length
        // that makes the whole answer exactly needed characters.
        const std::size_t fixed = PickedFiles("C:\\dir", {""}).size();
        port.answer = PickedFiles("C:\\dir", {std::string(needed - fixed, 'a')});
        ASSERT_EQ(port.answer.size(), needed);

        // Each of these sizes is too long for the buffer, so the call returns the cancel result
        // and keeps no names.
        EXPECT_EQ(dialog.GetFileOpenName(Selection::Multiple), kLoneNul);
        EXPECT_EQ(dialog.Count(), 0);
        EXPECT_EQ(dialog.GetMultiFilename(1), "");
    }
}

// An empty string and a lone NUL both mean that nothing was chosen.
TEST(ChosenPath, DropsTheNulAndGivesNothingForACancel) {
    EXPECT_EQ(ChosenPath("C:\\a b\\c.txt\0"s), "C:\\a b\\c.txt");
    EXPECT_EQ(ChosenPath("\0"s), std::nullopt);
    EXPECT_EQ(ChosenPath(""), std::nullopt);
}

} // namespace
} // namespace brindlecot
