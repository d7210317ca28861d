#pragma once

#include "ports/running_console.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brindlecot {

class MessageBoxes;

// What a second start asks: "/s" (exactly, as at start-up) asks for a skin,
// anything else only brings the console forward.
HandOverRequest RequestOfStart(std::string_view commandLine);

// A request and the token the desktop gave the second start to bring a
// window forward with (its activation token; empty: none). Desktops that
// keep programs from taking the focus let the console's window come forward
// only with it.
struct HandOverMessage {
    HandOverRequest request = HandOverRequest::Summon;
    std::string activationToken;
    friend bool operator==(const HandOverMessage&, const HandOverMessage&) = default;
};

// The longest token a line carries: 1 to 255 printable ASCII characters,
// no spaces. A token beyond that is left out: the console then comes
// forward as far as the desktop lets it without one.
inline constexpr std::size_t kLongestActivationToken = 255;

// A message as a line of text, for channels that carry bytes, and back: the
// request's words, and a tab and the token when there is one. Anything but
// such a line, exactly, means nothing.
std::string HandOverLine(const HandOverMessage& message);
std::optional<HandOverMessage> ReadHandOverLine(std::string_view line);
// What the console answers once it has taken a request.
inline constexpr std::string_view kHandOverAnswer = "taken\n";
// The longest line a channel needs to read before it can tell.
inline constexpr std::size_t kLongestHandOverLine = 16 + kLongestActivationToken;

// A request as a number, for channels that carry one, and back.
std::uintptr_t HandOverCode(HandOverRequest request);
std::optional<HandOverRequest> ReadHandOverCode(std::uintptr_t code);

// A second start: hands its request to the console that runs and returns
// the exit code, 0 once the console has taken it. A console that does not
// answer is reported.
int HandOverStart(std::string_view commandLine, RunningConsole& running, MessageBoxes& messages);

} // namespace brindlecot
