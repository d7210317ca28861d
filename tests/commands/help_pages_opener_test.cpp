/*
 * Tests how help pages are opened. ReadRegistryValue reads a value through FakeRegistry and
 * FakeEnvironment. BrowserCommandLine puts a page path into the registered browser command.
 * HelpPagesOpener joins the two: it runs the browser through the process runner, or else asks the
 * shell to open the page, and shows a message box if both fail. The fakes record calls, open keys,
 * access requests and shown boxes, so each test checks what was asked of them. Parameterized cases
 * are named by each row's name field.
 */
#include "commands/help_pages_opener.h"
#include "support/console_fakes.h"
#include "support/fake_process_runner.h"
#include "support/fake_registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The opener reads the browser command from the empty-named value of this key under ClassesRoot.
constexpr std::string_view kBrowserKey = "htmlfile\\shell\\open\\command";
constexpr std::string_view kPage = "C:\\Brindlecot\\help\\commands.htm";

// A raw value with any type number and exact bytes, for data the typed helpers would not produce,
// such as a string without its zero byte.
FakeRegistry::Value Bytes(std::uint32_t type, std::string_view bytes) {
    return {type, {bytes.begin(), bytes.end()}};
}

// read is the expected return value. result is what the output string must hold afterwards,
// including when the call leaves it alone.
struct ReadRow {
    std::string name;
    FakeRegistry::Value value;
    bool read;
    std::string result;
};

// gtest prints a parameter through PrintTo; printing only the name keeps raw value bytes out of
// test names and failure output.
void PrintTo(const ReadRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadRegistryValueTest : public ::testing::TestWithParam<ReadRow> {};

TEST_P(ReadRegistryValueTest, ReadsTheValueAndClosesTheKey) {
    FakeRegistry registry;
    registry.Set(RegistryRoot::ClassesRoot, "Some\\Key", "Value", GetParam().value);
    // Starting from a known text shows whether the call writes the result at all.
    std::string result = "as passed";
    // The key and value were set in mixed case and are read in lower case, so lookup ignores
    // letter case.
    EXPECT_EQ(ReadRegistryValue(registry, FakeEnvironment(), RegistryRoot::ClassesRoot, "some\\key",
                                "value", result),
              GetParam().read);
    EXPECT_EQ(result, GetParam().result);
    // Every key opened must be closed again, whatever the outcome.
    EXPECT_THAT(registry.openKeys, IsEmpty());
}

// kRegistryBufferSize - 1 characters plus the zero byte fill the buffer exactly. One more
// character makes the read fail and leaves the result empty.
const std::string kLongest(kRegistryBufferSize - 1, 'x');

// Only one trailing zero byte is dropped from a string. A zero top byte of a DWORD is dropped, so
// 256 = 0x00000100 gives &h000100. Expandable strings get their known variables replaced from the
// fake environment, while %1 and %Unset% stay. Type 3 returns true but leaves the result as
// passed.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadRegistryValueTest,
    ::testing::Values(
        ReadRow{"StringWithItsZeroByte", FakeRegistry::String("browser.exe -nohome"), true,
                "browser.exe -nohome"},
        ReadRow{"StringWithoutZeroByte", Bytes(kRegSz, "browser.exe"), true, "browser.exe"},
        ReadRow{"OnlyOneZeroByteDropped", Bytes(kRegSz, std::string_view("ab\0\0", 4)), true,
                std::string("ab\0", 3)},
        ReadRow{"EmptyValue", Bytes(kRegSz, ""), true, ""},
        ReadRow{"NonAsciiText",
                FakeRegistry::String("\"C:\\Programme\\Br\xC3\xBC"
                                     "cke\\b.exe\""),
                true,
                "\"C:\\Programme\\Br\xC3\xBC"
                "cke\\b.exe\""},
        ReadRow{"LongestThatFits", FakeRegistry::String(kLongest), true, kLongest},
        ReadRow{"OneByteTooLong", FakeRegistry::String(kLongest + "x"), false, ""},
        ReadRow{"Dword", FakeRegistry::Dword(0x12345678), true, "&h12345678"},
        ReadRow{"DwordLosesItsZeroTopByte", FakeRegistry::Dword(256), true, "&h000100"},
        ReadRow{"DwordZero", FakeRegistry::Dword(0), true, "&h000000"},
        ReadRow{"ExpandableStringIsExpanded",
                Bytes(kRegExpandSz, std::string("\"%SystemRoot%\\b.exe\" %1 %Unset%") + '\0'), true,
                "\"C:\\Windows\\b.exe\" %1 %Unset%"},
        ReadRow{"OtherTypeLeavesTheResult", Bytes(3, "b.exe"), true, "as passed"}),
    [](const auto& info) { return info.param.name; });

// A missing key or value returns false and clears the result. The same key under another root is
// not found, so roots are kept apart.
TEST(ReadRegistryValueFailureTest, MissingKeyOrValueGivesFalseAndEmptyText) {
    FakeRegistry registry;
    const FakeEnvironment environment;
    registry.Set(RegistryRoot::ClassesRoot, "Key", "Other", FakeRegistry::String("x"));
    std::string result = "stale";
    EXPECT_FALSE(
        ReadRegistryValue(registry, environment, RegistryRoot::ClassesRoot, "NoKey", "", result));
    EXPECT_EQ(result, "");
    result = "stale";
    EXPECT_FALSE(
        ReadRegistryValue(registry, environment, RegistryRoot::ClassesRoot, "Key", "", result));
    EXPECT_EQ(result, "");
    EXPECT_FALSE(ReadRegistryValue(registry, environment, RegistryRoot::CurrentUser, "Key", "Other",
                                   result));
    EXPECT_THAT(registry.openKeys, IsEmpty());
}

// accessAsked must hold exactly one request, for the query right alone.
TEST(ReadRegistryValueAccessTest, OpensForQueryingOnlySoReadOnlyKeysWork) {
    FakeRegistry registry; // refuses write rights, as for a restricted user
    registry.Set(RegistryRoot::ClassesRoot, kBrowserKey, "", FakeRegistry::String("b.exe"));
    std::string result;
    EXPECT_TRUE(ReadRegistryValue(registry, FakeEnvironment(), RegistryRoot::ClassesRoot,
                                  kBrowserKey, "", result));
    EXPECT_THAT(registry.accessAsked, ElementsAre(kKeyQueryValue));
}

struct CommandRow {
    std::string name;
    std::string browserCommand;
    std::string page;
    std::string expected;
};

void PrintTo(const CommandRow& row, std::ostream* out) {
    *out << row.name;
}

class BrowserCommandLineTest : public ::testing::TestWithParam<CommandRow> {};

TEST_P(BrowserCommandLineTest, PutsThePageInPlaceOrBehind) {
    // Each row passes a command and a page and expects the command line built from them.
    EXPECT_EQ(BrowserCommandLine(GetParam().browserCommand, GetParam().page), GetParam().expected);
}

// Every %1 in the command is replaced. A bare %1 gets the path in quotes, and a %1 already inside
// quotes gets it bare. Without any %1, a blank and the quoted path are appended, so an empty
// command gives ' "C:\c.htm"'. A %1 inside the page itself is not replaced again.
INSTANTIATE_TEST_SUITE_P(
    Commands, BrowserCommandLineTest,
    ::testing::Values(
        CommandRow{"AppendedQuotedEvenWithoutSpaces",
                   "\"C:\\Program Files\\Browser\\browser.exe\" -nohome", "C:\\b\\help\\c.htm",
                   "\"C:\\Program Files\\Browser\\browser.exe\" -nohome \"C:\\b\\help\\c.htm\""},
        CommandRow{"QuotedPlaceholderGetsThePath", "browser.exe -osint -url \"%1\"",
                   "C:\\My Tools\\help\\c.htm",
                   "browser.exe -osint -url \"C:\\My Tools\\help\\c.htm\""},
        CommandRow{"BarePlaceholderGetsThePathInQuotes", "browser.exe %1 -new",
                   "C:\\My Tools\\c.htm", "browser.exe \"C:\\My Tools\\c.htm\" -new"},
        CommandRow{"PlaceholderInsideAQuotedArgument", "browser.exe \"--page=%1\"", "C:\\c.htm",
                   "browser.exe \"--page=C:\\c.htm\""},
        CommandRow{"EveryPlaceholder", "b.exe %1 \"%1\"", "p.htm", "b.exe \"p.htm\" \"p.htm\""},
        CommandRow{"PercentInThePageIsNotReplaced", "b.exe %1", "C:\\100%1\\c.htm",
                   "b.exe \"C:\\100%1\\c.htm\""},
        CommandRow{"EmptyCommand", "", "C:\\c.htm", " \"C:\\c.htm\""}),
    [](const auto& info) { return info.param.name; });

// Members initialize in declaration order, so the fakes exist before help is built from them.
class OpenHelpPageTest : public ::testing::Test {
protected:
    void RegisterBrowser(FakeRegistry::Value command) {
        registry.Set(RegistryRoot::ClassesRoot, kBrowserKey, "", std::move(command));
    }

    FakeRegistry registry;
    FakeEnvironment environment;
    FakeProcessRunner processes;
    FakeShell shell;
    FakeMessageBoxes messages;
    HelpPagesOpener help{{registry, environment, processes, shell, messages}};
};

// The page is appended quoted and run shown normally; neither the shell nor a message box is used.
TEST_F(OpenHelpPageTest, RunsTheRegisteredBrowserWithThePageShownNormally) {
    RegisterBrowser(FakeRegistry::String("\"C:\\Browser\\b.exe\" -nohome"));
    help.OpenHelpPage(kPage);
    EXPECT_THAT(processes.runs,
                ElementsAre(FakeProcessRunner::Call{
                    "\"C:\\Browser\\b.exe\" -nohome \"C:\\Brindlecot\\help\\commands.htm\"",
                    ShowWindow::Normal}));
    EXPECT_THAT(shell.runs, IsEmpty());
    EXPECT_THAT(messages.shown, IsEmpty());
}

TEST_F(OpenHelpPageTest, AnExpandableCommandRunsWithItsVariablesExpanded) {
    RegisterBrowser(Bytes(kRegExpandSz, "\"%SystemRoot%\\b.exe\" \"%1\""));
    help.OpenHelpPage(kPage);
    ASSERT_EQ(processes.runs.size(), 1u);
    EXPECT_EQ(processes.runs[0].commandLine,
              "\"C:\\Windows\\b.exe\" \"C:\\Brindlecot\\help\\commands.htm\"");
    EXPECT_THAT(shell.runs, IsEmpty());
}

// Whatever keeps the registered browser from starting, the shell opens the
// page by its file type instead, and nobody is told.
TEST_F(OpenHelpPageTest, WithoutAUsableBrowserTheShellOpensThePage) {
    // runFails makes the fake runner report failure. Only the missing-program row reaches the
    // runner; the other rows never run anything.
    struct Row {
        std::string name;
        std::optional<FakeRegistry::Value> command;
        bool runFails;
    };
    const std::vector<Row> rows = {
        {"no value", std::nullopt, false},
        {"too long", FakeRegistry::String(std::string(kRegistryBufferSize, 'x')), false},
        {"another type", Bytes(3, "b.exe"), false},
        {"blanks", FakeRegistry::String(" \t "), false},
        {"missing program", FakeRegistry::String("C:\\Gone\\b.exe \"%1\""), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh registry, runner and shell for each row keep recorded calls from piling up.
        // environment and messages are shared, and messages must stay empty across all rows.
        FakeRegistry rowRegistry;
        if (row.command) {
            rowRegistry.Set(RegistryRoot::ClassesRoot, kBrowserKey, "", *row.command);
        }
        FakeProcessRunner rowProcesses;
        // The answer pairs a success flag with the error text the runner reports.
        rowProcesses.answer = {!row.runFails, row.runFails ? "not found" : ""};
        FakeShell rowShell;
        HelpPagesOpener opener{{rowRegistry, environment, rowProcesses, rowShell, messages}};

        opener.OpenHelpPage(kPage);

        EXPECT_EQ(rowProcesses.runs.size(), row.runFails ? 1u : 0u);
        EXPECT_THAT(rowShell.runs, ElementsAre(ShellCall{std::string(kPage), ""}));
    }
    EXPECT_THAT(messages.shown, IsEmpty());
}

TEST_F(OpenHelpPageTest, WhenTheShellFailsTooAnErrorSaysWhyForBoth) {
    // The first call has no browser registered and the second has one whose run fails. The shell
    // fails both times, so each message names the browser-side cause and includes the shell's
    // error text.
    shell.answer = {false, "No application is associated with the specified file."};
    help.OpenHelpPage(kPage);
    RegisterBrowser(FakeRegistry::String("C:\\Gone\\b.exe \"%1\""));
    processes.answer = {false, "The system cannot find the file specified."};
    help.OpenHelpPage(kPage);

    EXPECT_EQ(shell.runs.size(), 2u);
    ASSERT_EQ(messages.shown.size(), 2u);
    for (const ShownBox& box : messages.shown) {
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.icon, BoxIcon::Exclamation);
        EXPECT_EQ(box.buttons, Buttons::Ok);
        EXPECT_THAT(box.text, HasSubstr("No application is associated"));
    }
    EXPECT_THAT(messages.shown[0].text, HasSubstr("No browser is registered for HTML files"));
    EXPECT_THAT(messages.shown[1].text,
                HasSubstr("Could not run C:\\Gone\\b.exe \"C:\\Brindlecot\\help\\commands.htm\": "
                          "The system cannot find the file specified."));
}

} // namespace
} // namespace brindlecot::test
