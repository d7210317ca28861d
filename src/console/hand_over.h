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

// A request as a line of text, for channels that carry bytes, and back.
// Anything but one of the lines, exactly, means nothing.
std::string HandOverLine(HandOverRequest request);
std::optional<HandOverRequest> ReadHandOverLine(std::string_view line);
// What the console answers once it has taken a request.
inline constexpr std::string_view kHandOverAnswer = "taken\n";
// The longest line a channel needs to read before it can tell.
inline constexpr std::size_t kLongestHandOverLine = 16;

// A request as a number, for channels that carry one, and back.
std::uintptr_t HandOverCode(HandOverRequest request);
std::optional<HandOverRequest> ReadHandOverCode(std::uintptr_t code);

// A second start: hands its request to the console that runs and returns
// the exit code, 0 once the console has taken it. A console that does not
// answer is reported.
int HandOverStart(std::string_view commandLine, RunningConsole& running, MessageBoxes& messages);

} // namespace brindlecot
