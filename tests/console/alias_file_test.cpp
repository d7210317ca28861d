#include "support/console_fixture.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// A console whose program folder carries the install rules' marker, and a
// user folder with or without the user's own alias file.
class InstalledAliasFileTest : public ConsoleFixture {
protected:
    InstalledAliasFileTest() {
        WriteAliasFile("[quit]\ncmd=!bye\nhelp=shipped help\n");
        files.files.insert(programFolder.Write("installed", ""));
        userFiles.folder = userFolder.FolderText();
    }

    std::string Shipped() const { return programFolder.PathText("commands.ini"); }
    std::string Own() const { return userFolder.PathText("commands.ini"); }
    void WriteOwn(std::string_view text) {
        files.files.insert(userFolder.Write("commands.ini", text));
    }

    TempFolder userFolder;
};

TEST_F(InstalledAliasFileTest, WordsAndHelpComeFromTheUsersFileOnceItExists) {
    Submit("!getcmd");
    EXPECT_EQ(commands.Word(BuiltIn::Quit), "!bye");

    WriteOwn("[quit]\ncmd=!leave\nhelp=own help\n");
    Submit("!getcmd");
    EXPECT_EQ(commands.Word(BuiltIn::Quit), "!leave");
    Submit("!help quit");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "own help");
}

TEST_F(InstalledAliasFileTest, CommandsCopiesTheShippedFileOnceAndOpensTheCopy) {
    Submit("!commands");
    Submit("!commands");
    EXPECT_THAT(userFiles.copies, ElementsAre(Pair(Shipped(), Own())));
    const ShellCall edit{"notepad.exe", "\"" + Own() + "\""};
    EXPECT_THAT(shell.runs, ElementsAre(edit, edit));
}

TEST_F(InstalledAliasFileTest, CommandsNeverCopiesOverTheUsersFile) {
    WriteOwn("[quit]\ncmd=!leave\n");
    Submit("!commands");
    EXPECT_THAT(userFiles.copies, IsEmpty());
    EXPECT_THAT(shell.runs, ElementsAre(ShellCall{"notepad.exe", "\"" + Own() + "\""}));
}

TEST_F(InstalledAliasFileTest, ACopyThatFailsIsReportedAndOpensNothing) {
    userFiles.error = "Permission denied";
    Submit("!commands");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Could not create your alias file " + Own() + ": Permission denied");
    EXPECT_EQ(messages.shown[0].icon, BoxIcon::Exclamation);
    EXPECT_THAT(shell.runs, IsEmpty());
    EXPECT_EQ(view.box.Text(), "!commands");
}

// A checkout, a build folder and a per-user install have no marker: the
// file beside the program is the user's, even when the user folder holds
// one. A system without a user folder keeps to the shipped file too.
TEST_F(InstalledAliasFileTest, WithoutMarkerOrUserFolderTheFileBesideTheProgramIsEdited) {
    WriteOwn("[quit]\ncmd=!leave\n");
    const struct {
        const char* name;
        bool marker;
        std::string folder;
    } rows[] = {{"no marker", false, userFolder.FolderText()}, {"no user folder", true, ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        shell.runs.clear();
        const std::string marker = programFolder.PathText("installed");
        if (row.marker) {
            files.files.insert(marker);
        } else {
            files.files.erase(marker);
        }
        userFiles.folder = row.folder;
        Submit("!getcmd");
        EXPECT_EQ(commands.Word(BuiltIn::Quit), "!bye");
        Submit("!commands");
        EXPECT_THAT(userFiles.copies, IsEmpty());
        EXPECT_THAT(shell.runs, ElementsAre(ShellCall{"notepad.exe", "\"" + Shipped() + "\""}));
    }
}

} // namespace
} // namespace brindlecot::test
