// The Start menu's shortcuts as the Windows program lists and opens them,
// made by the test through IShellLink in Start menu folders of its own.

#include "adapters/win32/win32_com.h"
#include "adapters/win32/win32_installed_applications.h"
#include "adapters/win32/win32_text.h"
#include "support/temp_folder.h"
#include "support/win32_console_fixture.h"
#include "support/win32_shortcuts.h"

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// Handles this thread's messages until `done` or the limit; whether done.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
    // The deadline is checked only after done() returns false, so a condition met late still
    // counts as done. With no handles, the wait ends after 50 ms or as soon as input reaches the
    // thread's queue.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        PumpMessages();
    }
    return true;
}

std::vector<std::string> Names(const std::vector<Application>& applications) {
    std::vector<std::string> names;
    for (const Application& application : applications) {
        names.push_back(application.name);
    }
    return names;
}

// The user's Programs folder and all users', each with a shortcut to the
// stand-in program, which writes its arguments to a file.
class InstalledApplicationsTest : public ::testing::Test {
protected:
    // The two folders stand for the user's and all users' Programs folders. The Tools subfolder
    // shows that shortcuts below the top level are listed, and broken.lnk, a plain file with a
    // shortcut's name, is left out of every expected list.
    InstalledApplicationsTest() {
        std::filesystem::create_directories(root.PathText("user"));
        std::filesystem::create_directories(root.PathText("common/Tools"));
        Shortcut("user/Fixture Calculator.lnk", "calculator");
        Shortcut("common/Tools/Notes.lnk", "notes");
        root.Write("common/broken.lnk", "not a shortcut, though named one");
    }

    // Each shortcut runs the recorder with the record file and one word, so opening it writes that
    // word to record.txt. A failed ASSERT returns only from this helper.
    void Shortcut(const std::string& name, const std::string& word) {
        ASSERT_TRUE(MakeShortcut(win32::WideFromUtf8(root.PathText(name)),
                                 FullPathOf(BRINDLECOT_PAGE_RECORDER),
                                 win32::WideFromUtf8("\"" + record + "\" " + word)))
            << name;
    }
    std::vector<std::string> Folders() const {
        return {root.PathText("user"), root.PathText("common")};
    }

    // Declared first, so the COM apartment exists before the constructor makes shortcuts through
    // IShellLink and is torn down last.
    win32::ComApartment com;
    TempFolder root;
    // Depends on root being declared, and so built, before it.
    const std::string record = root.PathText("record.txt");
};

TEST_F(InstalledApplicationsTest, ListsTheShortcutsAndListsAgainAfterAChange) {
    std::vector<std::vector<Application>> lists;
    win32::Win32InstalledApplications applications(Folders());
    // Every list the watcher reports is kept; the first is the initial listing, and later ones
    // follow changes to the folders.
    applications.Watch(
        [&lists](std::vector<Application> found) { lists.push_back(std::move(found)); });
    ASSERT_TRUE(PumpUntil([&] { return !lists.empty(); }));
    // Names from both folders are expected merged and in alphabetical order, not grouped by
    // folder.
    EXPECT_THAT(Names(lists[0]), ElementsAre("Fixture Calculator", "Notes"));

    Shortcut("common/Tools/Later.lnk", "later");
    // Waits for a list with three names; until the change is noticed, the last list still has two.
    ASSERT_TRUE(PumpUntil([&] { return Names(lists.back()).size() == 3; }))
        << "no list after a shortcut was added";
    EXPECT_THAT(Names(lists.back()), ElementsAre("Fixture Calculator", "Later", "Notes"));
}

TEST_F(InstalledApplicationsTest, OpensAShortcutAsExplorerDoes) {
    win32::Win32InstalledApplications applications(Folders());
    const ShellResult opened =
        applications.Open({"Fixture Calculator", root.PathText("user/Fixture Calculator.lnk")});
    ASSERT_TRUE(opened.ok) << opened.error;
    // The record holds exactly the shortcut's word and a newline, so the shortcut's arguments were
    // passed as stored.
    EXPECT_TRUE(PumpUntil([&] { return root.Read("record.txt") == "calculator\n"; }))
        << root.Read("record.txt").value_or("(no record)");

    // No file exists at this path; Open must report failure with a non-empty message.
    const ShellResult gone = applications.Open({"Gone", root.PathText("user/Gone.lnk")});
    EXPECT_FALSE(gone.ok);
    EXPECT_FALSE(gone.error.empty());
}

} // namespace
} // namespace brindlecot::test
