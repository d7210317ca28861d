/*
 * Checks the hand-over that a second start of the console makes to one already running. The tests
 * cover which request a command line asks for, how a request and its activation token are written
 * as a line or a number and read back, and what HandOverStart returns and shows. The fake running
 * console keeps every request in order and answers with a flag a test can clear, so a refused
 * hand-over can be tried.
 */
#include "console/hand_over.h"
#include "support/console_fakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace brindlecot::test {
namespace {

// Stands in for the running console: HandOver appends each request to `requests` and returns
// `answers`, which is true unless a test sets it false.
class FakeRunningConsole final : public RunningConsole {
public:
    std::vector<HandOverRequest> requests;
    bool answers = true;

    bool HandOver(HandOverRequest request) override {
        requests.push_back(request);
        return answers;
    }
};

// Any difference from exactly "/s" falls back to Summon, including upper case, a leading space or
// a trailing argument, and so does an empty command line.
TEST(HandOverTest, OnlyAnExactSlashSAsksForASkin) {
    EXPECT_EQ(RequestOfStart("/s"), HandOverRequest::ChooseSkin);
    for (const char* commandLine : {"", "/S", " /s", "/s x", "file.txt"}) {
        EXPECT_EQ(RequestOfStart(commandLine), HandOverRequest::Summon) << commandLine;
    }
}

TEST(HandOverTest, RequestsTravelAsLinesAndCodesAndNothingElseMeansAnything) {
    // A token of exactly the longest allowed length must still round-trip; the next test goes one
    // past it.
    const std::string longest(kLongestActivationToken, 'x');
    for (const HandOverRequest request : {HandOverRequest::Summon, HandOverRequest::ChooseSkin}) {
        for (const std::string& token : {std::string(), std::string("kwin-7_a.b:c"), longest}) {
            const HandOverMessage message{request, token};
            EXPECT_EQ(ReadHandOverLine(HandOverLine(message)), message) << token;
            EXPECT_LE(HandOverLine(message).size(), kLongestHandOverLine);
        }
        EXPECT_EQ(ReadHandOverCode(HandOverCode(request)), request);
    }
    using namespace std::string_view_literals;
    // Each line is refused: a missing or doubled newline, a carriage return, a leading space, an
    // unknown or upper-case word, a NUL byte, an empty or spaced token, or more than one
    // tab-separated token.
    for (const std::string_view line :
         {""sv, "summon"sv, "SUMMON\n"sv, "summon\nsummon\n"sv, " summon\n"sv, "summon\r\n"sv,
          "choose a skin"sv, "run xterm\n"sv, "summon\0\n"sv, "summon\t\n"sv, "summon\ta b\n"sv,
          "summon\tx\ty\n"sv, "xterm\ttoken\n"sv}) {
        EXPECT_EQ(ReadHandOverLine(line), std::nullopt) << line;
    }
    for (const std::uintptr_t code : {0u, 3u, 0x101u}) {
        EXPECT_EQ(ReadHandOverCode(code), std::nullopt) << code;
    }
}

// A token the line cannot carry is left out; the request still goes.
TEST(HandOverTest, ATokenTheLineCannotCarryIsLeftOut) {
    for (const std::string& token :
         {std::string(kLongestActivationToken + 1, 'x'), std::string("a b"), std::string("a\nb"),
          std::string("caf\xC3\xA9")}) {
        // A token that is too long, holds a space or newline, or has non-ASCII bytes is dropped,
        // and only the request word and its newline remain.
        EXPECT_EQ(HandOverLine({HandOverRequest::Summon, token}), "summon\n");
    }
}

TEST(HandOverTest, ASecondStartEndsOnceTheConsoleTookItsRequest) {
    FakeRunningConsole running;
    FakeMessageBoxes messages;
    EXPECT_EQ(HandOverStart("/s", running, messages), 0);
    EXPECT_EQ(HandOverStart("", running, messages), 0);
    EXPECT_EQ(running.requests,
              (std::vector{HandOverRequest::ChooseSkin, HandOverRequest::Summon}));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(HandOverTest, AConsoleThatDoesNotAnswerIsReportedWithAFailureCode) {
    FakeRunningConsole running;
    running.answers = false;
    FakeMessageBoxes messages;
    // A refused hand-over gives a non-zero exit code and exactly one message box, titled with the
    // program's name.
    EXPECT_NE(HandOverStart("", running, messages), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("did not answer"), std::string::npos);
    EXPECT_EQ(messages.shown[0].title, "Brindlecot");
}

} // namespace
} // namespace brindlecot::test
