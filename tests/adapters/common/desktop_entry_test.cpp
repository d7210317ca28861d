#include "adapters/common/desktop_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brindlecot {
namespace {

struct EntryRow {
    const char* name;
    std::string file;
    FileArgument argument;
    std::optional<std::string> command;
};

TEST(DesktopEntryCommand, WritesTheExecLineAsTheConsoleSplitsIt) {
    const std::string group = "[Desktop Entry]\nName=X\n";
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
    for (const EntryRow& row : rows) {
        EXPECT_EQ(DesktopEntryCommand(row.file, row.argument), row.command) << row.name;
    }
}

} // namespace
} // namespace brindlecot
