/*
 * Checks the desktop entry reader and the helpers built on it. The tests cover turning an entry
 * into a console command line, choosing a localised name, deriving locale keys, splitting Exec
 * into arguments and deciding visibility for the current desktops. Each test runs a table of rows
 * through one function and streams the row's label into any failure message. Only the [Desktop
 * Entry] group feeds the results; keys in other groups of the same text are ignored.
 */
#include "adapters/common/desktop_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace brindlecot {
namespace {

// One case: a label, the entry text, how the file argument is handled, and the expected command,
// nullopt when none may be built.
struct EntryRow {
    const char* name;
    std::string file;
    FileArgument argument;
    std::optional<std::string> command;
};

TEST(DesktopEntryCommand, WritesTheExecLineAsTheConsoleSplitsIt) {
    const std::string group = "[Desktop Entry]\nName=X\n";
    // Placeholder puts a quoted %1 where %u, %f or %F stood, Omitted drops it. Unlike
    // ExecArguments, %i, %c and %k vanish here. Terminal entries and lines with no program give
    // nullopt.
    const EntryRow rows[] = {
        {"the file's place kept", group + "Exec=firefox %u\n", FileArgument::Placeholder,
         "firefox \"%1\""},
        {"the file left to the caller", group + "Exec=firefox %u\n", FileArgument::Omitted,
         "firefox"},
        {"a quoted program with spaces and an escape",
         // Two levels of escapes: the value's, then the quoted argument's.
         group + "Exec=\"/opt/My App/run\" --title=\"a\\\\\\\\b\" %F\n", FileArgument::Placeholder,
         "\"/opt/My App/run\" --title=a\\b \"%1\""},
        {"other field codes go, %% stays", group + "Exec=app %i --x=%c 50%% %k\n",
         FileArgument::Omitted, "app --x= 50%"},
        {"a value's escaped space still separates", group + "Exec=app\\sname --flag\n",
         FileArgument::Omitted, "app name --flag"},
        {"blanks around key and value, CRLF lines", "[Desktop Entry]\r\n Exec = app %f \r\n",
         FileArgument::Placeholder, "app \"%1\""},
        {"only the entry's own group counts",
         "[Desktop Action new]\nExec=other\n[Desktop Entry]\nName=X\n", FileArgument::Omitted,
         std::nullopt},
        {"a terminal program", group + "Exec=vim %f\nTerminal=true\n", FileArgument::Placeholder,
         std::nullopt},
        {"nothing to run", group + "Exec=%u\n", FileArgument::Omitted, std::nullopt},
    };
    // Escape row traced: the source gives the file four backslashes, the value unescape leaves
    // two, the quoted argument one, so --title=a\b. It is written unquoted since it has no blank,
    // while the path keeps its quotes.
    for (const EntryRow& row : rows) {
        EXPECT_EQ(DesktopEntryCommand(row.file, row.argument), row.command) << row.name;
    }
}

using Arguments = std::vector<std::string>;

TEST(ReadDesktopEntry, ReadsTheEntrysOwnGroup) {
    // No Name[de_DE] exists, so the second key picks Name[de].
    const std::vector<std::string> german = {"de_DE", "de"};
    // The comment line, Exec[de] and the action group's Name and Exec must not reach the result.
    const DesktopEntry entry = ReadDesktopEntry("# A comment=not a key\n"
                                                "[Desktop Entry]\n"
                                                "Type = Application\n"
                                                "Name=Calculator\n"
                                                "Name[de]=Rechner\n"
                                                "Name[fr]=Calculatrice\n"
                                                "Exec[de]=not the Exec\n"
                                                "Exec=calc\\s--x\n"
                                                "TryExec=/usr/bin/calc\n"
                                                "Icon=calc\n"
                                                "OnlyShowIn=GNOME;X\\;Y;\n"
                                                "NotShowIn=KDE\n"
                                                "NoDisplay=true\n"
                                                "Hidden=1\n"
                                                "Terminal=false\n"
                                                "[Desktop Action new]\n"
                                                "Name=New Window\n"
                                                "Exec=other\n",
                                                german);
    EXPECT_EQ(entry.type, "Application");
    EXPECT_EQ(entry.name, "Rechner");
    // \s in the value became a plain space.
    EXPECT_EQ(entry.exec, "calc --x");
    EXPECT_EQ(entry.tryExec, "/usr/bin/calc");
    EXPECT_EQ(entry.icon, "calc");
    // ';' separates items, an escaped \; stays inside one, and the trailing ';' adds no empty
    // item.
    EXPECT_EQ(entry.onlyShowIn, (Arguments{"GNOME", "X;Y"}));
    EXPECT_EQ(entry.notShowIn, (Arguments{"KDE"}));
    EXPECT_TRUE(entry.noDisplay);
    // Hidden=1 counts as true, not only the word true.
    EXPECT_TRUE(entry.hidden);
    EXPECT_FALSE(entry.terminal);
}

TEST(ReadDesktopEntry, TakesTheNameOfTheBestLocaleTheEntryHas) {
    // The winner is the first LocaleKeys key the entry has, whatever the file order.
    const std::string names = "[Desktop Entry]\n"
                              "Name[de_DE@euro]=Euro\n"
                              "Name[de]=Deutsch\n"
                              "Name=Plain\n" // after a localised one: still not preferred
                              "Name[de_AT]=Austrian\n";
    const struct {
        const char* messages;
        const char* name;
    } rows[] = {
        {"de_DE.UTF-8@euro", "Euro"},
        {"de_DE.UTF-8", "Deutsch"},
        {"de_AT", "Austrian"},
        {"de", "Deutsch"},
        {"fr_FR.UTF-8", "Plain"},
        {"C", "Plain"},
        {"", "Plain"},
    };
    // de_DE.UTF-8 yields de_DE then de, so Deutsch. de_AT finds its own key before de, though
    // Name[de] comes earlier in the file. French, C and empty match nothing and fall back to Name.
    for (const auto& row : rows) {
        EXPECT_EQ(ReadDesktopEntry(names, LocaleKeys(row.messages)).name, row.name) << row.messages;
    }
}

TEST(LocaleKeys, GoFromTheWholeLocaleToTheLanguage) {
    const struct {
        const char* messages;
        Arguments keys;
    } rows[] = {
        {"sr_RS.UTF-8@latin", {"sr_RS@latin", "sr_RS", "sr@latin", "sr"}},
        {"pt_BR.UTF-8", {"pt_BR", "pt"}},
        {"ca@valencia", {"ca@valencia", "ca"}},
        {"fr", {"fr"}},
        {"C.UTF-8", {}},
        {"POSIX", {}},
        {"", {}},
    };
    // The codeset after '.' is dropped, then keys run from country plus modifier down to the bare
    // language; C and POSIX give none.
    for (const auto& row : rows) {
        EXPECT_EQ(LocaleKeys(row.messages), row.keys) << row.messages;
    }
}

TEST(ExecArguments, SplitsTheLineAndExpandsItsFieldCodesForAStartWithoutFiles) {
    // Name and icon feed %c and %i; the second argument of ExecArguments is what %k stands for.
    DesktopEntry entry;
    entry.name = "My Editor";
    entry.icon = "editor";
    const struct {
        const char* exec;
        std::optional<Arguments> arguments;
    } rows[] = {
        {"editor %f", Arguments{"editor"}},
        {"editor %U --new", Arguments{"editor", "--new"}},
        {"editor --url=%u", Arguments{"editor", "--url="}},
        {"editor %i", Arguments{"editor", "--icon", "editor"}},
        {"editor --caption %c", Arguments{"editor", "--caption", "My Editor"}},
        {"editor %k", Arguments{"editor", "/apps/editor.desktop"}},
        {"editor 100%% %d %D %n %N %v %m", Arguments{"editor", "100%"}},
        {"\"/opt/My Apps/editor\" \"a \\\"b\\\" \\\\ \\$c\"",
         Arguments{"/opt/My Apps/editor", "a \"b\" \\ $c"}},
        {"env  A=b   editor \"\"", Arguments{"env", "A=b", "editor", ""}},
        {"editor \"unclosed", std::nullopt},
        {"editor %z", std::nullopt}, // a code the format does not know
        {"%f", std::nullopt},        // no program
        {"", std::nullopt},
    };
    for (const auto& row : rows) {
        entry.exec = row.exec;
        EXPECT_EQ(ExecArguments(entry, "/apps/editor.desktop"), row.arguments) << row.exec;
    }
    entry.icon.clear();
    entry.exec = "editor %i";
    // Without an icon %i yields nothing, not a bare --icon.
    EXPECT_EQ(ExecArguments(entry, ""), Arguments{"editor"}) << "no icon, no arguments";
}

TEST(ShownOn, TheFirstCurrentDesktopTheListsNameDecides) {
    const struct {
        Arguments onlyShowIn;
        Arguments notShowIn;
        Arguments current;
        bool shown;
    } rows[] = {
        {{}, {}, {}, true},
        {{}, {}, {"GNOME"}, true},
        {{"KDE"}, {}, {"GNOME"}, false},
        {{"KDE"}, {}, {}, false},
        {{"KDE", "GNOME"}, {}, {"GNOME"}, true},
        {{}, {"GNOME"}, {"GNOME"}, false},
        {{}, {"GNOME"}, {"ubuntu", "GNOME"}, false},
        {{"ubuntu"}, {"GNOME"}, {"ubuntu", "GNOME"}, true},
        {{}, {"ubuntu"}, {"GNOME", "ubuntu"}, false},
        {{"gnome"}, {}, {"GNOME"}, false}, // names are compared exactly
    };
    // The rows fit one rule: among the current desktops in order, the first named by either list
    // decides. If none is named, a non-empty OnlyShowIn hides the entry. So ubuntu, GNOME with
    // OnlyShowIn ubuntu is shown despite NotShowIn GNOME.
    for (const auto& row : rows) {
        DesktopEntry entry;
        entry.onlyShowIn = row.onlyShowIn;
        entry.notShowIn = row.notShowIn;
        EXPECT_EQ(ShownOn(entry, row.current), row.shown)
            << testing::PrintToString(row.onlyShowIn) << testing::PrintToString(row.notShowIn)
            << testing::PrintToString(row.current);
    }
}

} // namespace
} // namespace brindlecot
