/*
 * Turns what a second start asks of the running console into a line of text or a number, and reads
 * it back, rejecting anything malformed. HandOverStart passes the request on and reports a console
 * that does not take it.
 */
#include "console/hand_over.h"

#include "ports/message_boxes.h"

#include <algorithm>

namespace brindlecot {
namespace {

constexpr std::string_view kSummonWords = "summon";
constexpr std::string_view kChooseSkinWords = "choose a skin";

// Accepts 1 to 255 characters, each between '!' and '~' in ASCII, so spaces, tabs and newlines
// never appear inside a token.
bool IsActivationToken(std::string_view token) {
    return !token.empty() && token.size() <= kLongestActivationToken &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

} // namespace

HandOverRequest RequestOfStart(std::string_view commandLine) {
    return commandLine == "/s" ? HandOverRequest::ChooseSkin : HandOverRequest::Summon;
}

std::string HandOverLine(const HandOverMessage& message) {
    // For example, ChooseSkin with token "abc" gives "choose a skin\tabc\n". An empty or unfit
    // token is left out, giving "choose a skin\n".
    std::string line(message.request == HandOverRequest::ChooseSkin ? kChooseSkinWords
                                                                    : kSummonWords);
    if (IsActivationToken(message.activationToken)) {
        line += '\t';
        line += message.activationToken;
    }
    return line + '\n';
}

std::optional<HandOverMessage> ReadHandOverLine(std::string_view line) {
    // Exactly one trailing newline is removed, so "summon\n\n" does not match.
    if (line.empty() || line.back() != '\n') {
        return std::nullopt;
    }
    line.remove_suffix(1);
    HandOverMessage message;
    if (const std::size_t tab = line.find('\t'); tab != std::string_view::npos) {
        message.activationToken = line.substr(tab + 1);
        // A tab with no fit token after it, as in "summon\t\n", rejects the whole line.
        if (!IsActivationToken(message.activationToken)) {
            return std::nullopt;
        }
        line = line.substr(0, tab);
    }
    if (line == kSummonWords) {
        message.request = HandOverRequest::Summon;
    } else if (line == kChooseSkinWords) {
        message.request = HandOverRequest::ChooseSkin;
    } else {
        return std::nullopt;
    }
    return message;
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
    // Returns 0 when the console took the request; otherwise it shows the message and returns 1.
    if (running.HandOver(RequestOfStart(commandLine))) {
        return 0;
    }
    messages.Show("Brindlecot already runs on this desktop but did not answer within a second. "
                  "Try again in a moment; if it still does not answer, end it and start it anew.",
                  Buttons::Ok, BoxIcon::Exclamation, "Brindlecot");
    return 1;
}

} // namespace brindlecot
