/*
 * Checks how desktop entries in a user folder and a system folder become the application list,
 * launch arguments and a terminal command. The fixture writes one file per filtering case into a
 * temporary tree. It also fixes the session to GNOME, French and a stub that reports only calc and
 * the two xterm names as installed. Tests may change the session or add files before calling
 * GatherDesktopApplications or DesktopStartOf, since the tree is read at each call.
 */
#include "adapters/common/desktop_applications.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace brindlecot {
namespace {

using Arguments = std::vector<std::string>;
using test::TempFolder;

// Prefixes the group header and Type=Application, so each fixture file states only the keys that
// make its case.
std::string Entry(std::string_view keys) {
    return "[Desktop Entry]\nType=Application\n" + std::string(keys);
}

// A user's applications folder and a system one, as a desktop has them.
class DesktopApplicationsTest : public ::testing::Test {
protected:
    DesktopApplicationsTest() {
        // 'missing' is never created, so Folders() names a folder that does not exist.
        for (const char* folder : {"user", "system", "system/kde"}) {
            std::filesystem::create_directories(root.PathText(folder));
        }
        session.currentDesktops = {"GNOME"};
        session.locales = {"fr"};
        // calc satisfies calc.desktop's TryExec while missing.desktop's fails; the xterm names let
        // the terminal lookup succeed.
        session.hasProgram = [](const std::string& program) {
            return program == "calc" || program == "/usr/bin/xterm" || program == "xterm";
        };
        root.Write("user/notes.desktop", Entry("Name=My Notes\nExec=notes\n"));
        root.Write("user/hidden.desktop", Entry("Name=Hidden\nExec=x\nHidden=true\n"));
        // Same file name, hence the same ID, as system/shadow.desktop; the user copy is read
        // first, so its NoDisplay also keeps 'Shown Shadow' out.
        root.Write("user/shadow.desktop", Entry("Name=Shadow\nExec=x\nNoDisplay=true\n"));
        root.Write("system/shadow.desktop", Entry("Name=Shown Shadow\nExec=x\n"));
        root.Write("system/calc.desktop",
                   Entry("Name=Calculator\nName[fr]=Calculatrice\nExec=calc\nTryExec=calc\n"));
        root.Write("system/missing.desktop", Entry("Name=Missing\nExec=m\nTryExec=missing\n"));
        root.Write("system/gnome.desktop", Entry("Name=Only GNOME\nExec=g\nOnlyShowIn=GNOME;\n"));
        root.Write("system/kde-only.desktop", Entry("Name=Only KDE\nExec=k\nOnlyShowIn=KDE;\n"));
        root.Write("system/not-gnome.desktop", Entry("Name=Not GNOME\nExec=n\nNotShowIn=GNOME;\n"));
        root.Write("system/top.desktop", Entry("Name=Top\nExec=top\nTerminal=true\n"));
        root.Write(
            "system/viewer.desktop",
            Entry("Name=Viewer\nExec=\"/opt/the viewer/view\" --title=%c %i %U\nIcon=eye\n"));
        root.Write("system/kde/konsole.desktop", Entry("Name=Konsole\nExec=konsole\n"));
        root.Write("system/link.desktop", "[Desktop Entry]\nType=Link\nName=Link\nURL=http://x\n");
        // The literal is split because a hex escape would otherwise swallow the hex letters that
        // follow it.
        root.Write("system/broken.desktop", "\x7F"
                                            "ELF\x02\x01 not a desktop entry");
        root.Write("system/unclosed.desktop", Entry("Name=Unclosed\nExec=run \"x\n"));
        root.Write("system/nameless.desktop", Entry("Exec=nameless\n"));
        // Over 1 MiB; the expected list leaves 'Huge' out although its keys are otherwise valid.
        root.Write("system/huge.desktop",
                   Entry("Name=Huge\nExec=huge\nComment=" + std::string(1024 * 1024, 'x') + "\n"));
        root.Write("system/readme.txt", Entry("Name=Not an entry\nExec=x\n"));
        // A folder named like an entry: it is not read as one but appears in gathered.folders.
        std::filesystem::create_directories(root.PathText("system/folder.desktop"));
    }

    // User folder first; the absent folder between them must not stop the system folder being
    // read.
    std::vector<std::string> Folders() const {
        return {root.PathText("user"), root.PathText("missing"), root.PathText("system")};
    }

    TempFolder root;
    DesktopSession session;
};

TEST_F(DesktopApplicationsTest, ListsWhatTheMenusShowTheUsersFirst) {
    const GatheredApplications gathered = GatherDesktopApplications(Folders(), session);
    std::vector<std::string> names;
    for (const Application& application : gathered.applications) {
        names.push_back(application.name);
    }
    // User entries come first, then system ones in the order of their IDs calc, gnome,
    // kde-konsole, top, viewer, not of their shown names; each other fixture file falls to one
    // filter.
    EXPECT_EQ(names,
              (Arguments{"My Notes", "Calculatrice", "Only GNOME", "Konsole", "Top", "Viewer"}));
    EXPECT_EQ(test::PathFromUtf8(gathered.applications[0].location),
              test::PathFromUtf8(root.PathText("user/notes.desktop")));
    EXPECT_EQ(test::PathFromUtf8(gathered.applications[3].location),
              test::PathFromUtf8(root.PathText("system/kde/konsole.desktop")));
    // Every existing subfolder is listed after its parent, folder.desktop before kde, and the
    // absent folder is left out.
    const char* folders[] = {"user", "system", "system/folder.desktop", "system/kde"};
    ASSERT_EQ(gathered.folders.size(), std::size(folders));
    for (std::size_t i = 0; i < std::size(folders); ++i) {
        EXPECT_EQ(test::PathFromUtf8(gathered.folders[i]),
                  test::PathFromUtf8(root.PathText(folders[i])));
    }
}

// A subfolder's entry has the folder in its desktop file ID: "kde-konsole".
TEST_F(DesktopApplicationsTest, AUserEntryHidesTheSystemOneWithItsId) {
    // The name kde-konsole matches the ID the subfolder entry gets, so Hidden=true here removes
    // the system Konsole.
    root.Write("user/kde-konsole.desktop", Entry("Name=Konsole\nExec=konsole\nHidden=true\n"));
    for (const Application& application :
         GatherDesktopApplications(Folders(), session).applications) {
        EXPECT_NE(application.name, "Konsole");
        EXPECT_NE(application.name, "Shown Shadow");
    }
}

TEST_F(DesktopApplicationsTest, StartsTheExecLineOrSaysWhyNot) {
    session.terminal = "/usr/bin/xterm";
    // gone.desktop is never written. The viewer row shows the quoted path kept as one argument, %c
    // replaced by Name, %i expanded to --icon and the Icon, and %U dropped.
    const struct {
        const char* file;
        Arguments arguments;
        const char* error;
    } rows[] = {
        {"user/notes.desktop", {"notes"}, ""},
        {"system/viewer.desktop", {"/opt/the viewer/view", "--title=Viewer", "--icon", "eye"}, ""},
        {"system/top.desktop", {"/usr/bin/xterm", "-e", "top"}, ""},
        {"system/unclosed.desktop", {}, "its desktop entry names no program that can run"},
        {"system/gone.desktop", {}, "its desktop entry can no longer be read"},
    };
    for (const auto& row : rows) {
        const DesktopStart start = DesktopStartOf(root.PathText(row.file), session);
        EXPECT_EQ(start.arguments, row.arguments) << row.file;
        EXPECT_EQ(start.error, row.error) << row.file;
    }
    // With nothing reported installed even the set terminal no longer counts.
    session.hasProgram = [](const std::string&) { return false; };
    EXPECT_EQ(DesktopStartOf(root.PathText("system/top.desktop"), session).error,
              "it needs a terminal, and none was found; set the environment variable TERMINAL "
              "to the terminal program you use");
}

TEST(TerminalCommand, TakesTheUsersTerminalElseTheFirstThere) {
    // An installed TERMINAL wins with its own flag: none for kitty, -- for gnome-terminal, -e when
    // unknown. Without one, x-terminal-emulator beats xterm and xdg-terminal-exec beats
    // xfce4-terminal.
    const struct {
        const char* variable;
        Arguments installed;
        std::optional<Arguments> command;
    } rows[] = {
        {"/usr/bin/kitty", {"/usr/bin/kitty", "xterm"}, Arguments{"/usr/bin/kitty"}},
        {"gnome-terminal", {"gnome-terminal"}, Arguments{"gnome-terminal", "--"}},
        {"st", {"st"}, Arguments{"st", "-e"}}, // unknown: "-e", as most take it
        {"gone", {"xterm"}, Arguments{"xterm", "-e"}},
        {"", {"xterm", "x-terminal-emulator"}, Arguments{"x-terminal-emulator", "-e"}},
        {"", {"xfce4-terminal", "xdg-terminal-exec"}, Arguments{"xdg-terminal-exec"}},
        {"", {"xfce4-terminal"}, Arguments{"xfce4-terminal", "-x"}},
        {"", {}, std::nullopt},
    };
    for (const auto& row : rows) {
        DesktopSession session;
        session.terminal = row.variable;
        // Captures row by reference, valid because TerminalCommand runs within the same iteration.
        session.hasProgram = [&row](const std::string& program) {
            return std::find(row.installed.begin(), row.installed.end(), program) !=
                   row.installed.end();
        };
        EXPECT_EQ(TerminalCommand(session), row.command) << row.variable;
    }
}

TEST(SessionFromEnvironment, ReadsTheDesktopTheLanguageAndTheTerminal) {
    // std::less<> lets find take the const char* name without building a std::string.
    const std::map<std::string, std::string, std::less<>> variables = {
        {"XDG_CURRENT_DESKTOP", "ubuntu::GNOME"},
        {"LC_MESSAGES", "de_AT.UTF-8"},
        {"LANG", "en_GB.UTF-8"},
        {"TERMINAL", "foot"}};
    const DesktopSession session = SessionFromEnvironment(
        [&variables](const char* name) {
            const auto found = variables.find(name);
            return found != variables.end() ? found->second : std::string();
        },
        {});
    // The empty piece between the two colons is dropped.
    EXPECT_EQ(session.currentDesktops, (Arguments{"ubuntu", "GNOME"}));
    // LC_MESSAGES wins over LANG; the codeset is stripped and the bare language follows.
    EXPECT_EQ(session.locales, (Arguments{"de_AT", "de"}));
    EXPECT_EQ(session.terminal, "foot");
}

} // namespace
} // namespace brindlecot
