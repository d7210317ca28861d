#include "console/hand_over.h"
#include "support/console_fakes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

namespace brindlecot::test {
namespace {

class FakeRunningConsole final : public RunningConsole {
public:
    std::vector<HandOverRequest> requests;
    bool answers = true;

    bool HandOver(HandOverRequest request) override {
        requests.push_back(request);
        return answers;
    }
};

TEST(HandOverTest, OnlyAnExactSlashSAsksForASkin) {
    EXPECT_EQ(RequestOfStart("/s"), HandOverRequest::ChooseSkin);
    for (const char* commandLine : {"", "/S", " /s", "/s x", "file.txt"}) {
        EXPECT_EQ(RequestOfStart(commandLine), HandOverRequest::Summon) << commandLine;
    }
}

TEST(HandOverTest, RequestsTravelAsLinesAndCodesAndNothingElseMeansAnything) {
    for (const HandOverRequest request : {HandOverRequest::Summon, HandOverRequest::ChooseSkin}) {
        EXPECT_EQ(ReadHandOverLine(HandOverLine(request)), request);
        EXPECT_LE(HandOverLine(request).size(), kLongestHandOverLine);
        EXPECT_EQ(ReadHandOverCode(HandOverCode(request)), request);
    }
    using namespace std::string_view_literals;
    for (const std::string_view line :
         {""sv, "summon"sv, "SUMMON\n"sv, "summon\nsummon\n"sv, " summon\n"sv, "summon\r\n"sv,
          "choose a skin"sv, "run xterm\n"sv, "summon\0\n"sv}) {
        EXPECT_EQ(ReadHandOverLine(line), std::nullopt) << line;
    }
    for (const std::uintptr_t code : {0u, 3u, 0x101u}) {
        EXPECT_EQ(ReadHandOverCode(code), std::nullopt) << code;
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
    EXPECT_NE(HandOverStart("", running, messages), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("did not answer"), std::string::npos);
    EXPECT_EQ(messages.shown[0].title, "Brindlecot");
}

} // namespace
} // namespace brindlecot::test
