#include "console/hand_over.h"

#include "ports/message_boxes.h"

namespace brindlecot {
namespace {

constexpr std::string_view kSummonLine = "summon\n";
constexpr std::string_view kChooseSkinLine = "choose a skin\n";

} // namespace

HandOverRequest RequestOfStart(std::string_view commandLine) {
    return commandLine == "/s" ? HandOverRequest::ChooseSkin : HandOverRequest::Summon;
}

std::string HandOverLine(HandOverRequest request) {
    return std::string(request == HandOverRequest::ChooseSkin ? kChooseSkinLine : kSummonLine);
}

std::optional<HandOverRequest> ReadHandOverLine(std::string_view line) {
    if (line == kSummonLine) {
        return HandOverRequest::Summon;
    }
    if (line == kChooseSkinLine) {
        return HandOverRequest::ChooseSkin;
    }
    return std::nullopt;
}

std::uintptr_t HandOverCode(HandOverRequest request) {
    return static_cast<std::uintptr_t>(request);
}

std::optional<HandOverRequest> ReadHandOverCode(std::uintptr_t code) {
    for (const HandOverRequest request : {HandOverRequest::Summon, HandOverRequest::ChooseSkin}) {
        if (code == HandOverCode(request)) {
            return request;
        }
    }
    return std::nullopt;
}

int HandOverStart(std::string_view commandLine, RunningConsole& running, MessageBoxes& messages) {
    if (running.HandOver(RequestOfStart(commandLine))) {
        return 0;
    }
    messages.Show("Brindlecot already runs on this desktop but did not answer within a second. "
                  "Try again in a moment; if it still does not answer, end it and start it anew.",
                  Buttons::Ok, BoxIcon::Exclamation, "Brindlecot");
    return 1;
}

} // namespace brindlecot
