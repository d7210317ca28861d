/*
 * Table tests of the three line splitters. SplitCommandLine cuts a line into program and
 * parameters, SplitArguments breaks parameters into separate arguments, and ParseLaunchRequest
 * reads a name and a path; SCOPED_TRACE names the failing row.
 */
#include "console/command_line.h"

#include <gtest/gtest.h>

namespace brindlecot {
namespace {

struct SplitRow {
    std::string line;
    std::string program;
    std::string parameters;
};

// Quotes only stop the split and stay in the text, and an unclosed quote runs to the end. Only the
// first space is consumed, so " leading" gives an empty program and "two  spaces" keeps one space
// in the parameters.
TEST(SplitCommandLineTest, SplitsAtTheFirstSpaceOutsideQuotes) {
    const SplitRow rows[] = {
        {"notepad c: b.txt", "notepad", "c: b.txt"},
        {"notepad", "notepad", ""},
        {"\"C:\\Program Files\\a.exe\" x", "\"C:\\Program Files\\a.exe\"", "x"},
        {"\"unclosed quote here", "\"unclosed quote here", ""},
        {"a\"b c\"d e", "a\"b c\"d", "e"},
        {" leading", "", "leading"},
        {"trailing ", "trailing", ""},
        {"two  spaces", "two", " spaces"},
    };
    for (const SplitRow& row : rows) {
        SCOPED_TRACE(row.line);
        const SplitLine split = SplitCommandLine(row.line);
        EXPECT_EQ(split.program, row.program);
        EXPECT_EQ(split.parameters, row.parameters);
    }
}

struct ArgumentsRow {
    std::string parameters;
    std::vector<std::string> arguments;
};

// Unlike the line split, quotes are removed here, and "" yields an empty argument. Runs of spaces
// separate arguments, but a tab does not, and single quotes, $, ~ and * stay as they are.
TEST(SplitArgumentsTest, SpacesOutsideQuotesSeparateAndQuotesGo) {
    const ArgumentsRow rows[] = {
        {"", {}},
        {"   ", {}},
        {"c: b.txt", {"c:", "b.txt"}},
        {"  two   spaces  ", {"two", "spaces"}},
        {"\"a b\" c", {"a b", "c"}},
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"x\"y z\"w", {"xy zw"}},
        {"a\"\"b", {"ab"}},
        {"\"unclosed quote  here", {"unclosed quote  here"}},
        {"C:\\dir\\ $HOME ~ *.txt 'q r'", {"C:\\dir\\", "$HOME", "~", "*.txt", "'q", "r'"}},
        {"tab\there", {"tab\there"}},
    };
    for (const ArgumentsRow& row : rows) {
        SCOPED_TRACE(row.parameters);
        EXPECT_EQ(SplitArguments(row.parameters), row.arguments);
    }
}

struct RequestRow {
    std::string rest;
    std::string name;
    std::string path;
};

// With no unquoted space after the name, as with "calc", both name and path are empty. An unclosed
// or lone opening quote also gives nothing, and "\"\" x" gives an empty name with path "x".
TEST(ParseLaunchRequestTest, NameEndsAtTheFirstUnquotedSpace) {
    const RequestRow rows[] = {
        {"calc calc.exe", "calc", "calc.exe"},
        {"\"my calc\" \"C:\\a b\\c.exe\" -x y", "my calc", "\"C:\\a b\\c.exe\" -x y"},
        {"calc", "", ""},
        {"calc ", "calc", ""},
        {"\"unclosed name calc.exe", "", ""},
        {"\" x", "", ""},
        {"\"\" x", "", "x"},
        {"\"a\"b c", "a\"", "c"},
        {"", "", ""},
    };
    for (const RequestRow& row : rows) {
        SCOPED_TRACE(row.rest);
        const LaunchRequest request = ParseLaunchRequest(row.rest);
        EXPECT_EQ(request.name, row.name);
        EXPECT_EQ(request.path, row.path);
    }
}

} // namespace
} // namespace brindlecot
