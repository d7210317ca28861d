#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace brindlecot {

inline constexpr int kHistorySize = 25;

// What the console remembers while it runs. The three flags are loaded from
// the settings store at start-up and saved at shutdown.
struct ConsoleState {
    std::string CommandLog;                          // each record ends in CR LF
    std::array<std::string, kHistorySize> History{}; // newest at 0
    std::int16_t HistoryIndex = -1;                  // -1: not browsing the history
    bool OnTop = true;
    bool LogCommands = false;
    bool SysTray = true;

    // Every submitted line is pushed, repeats included; the oldest falls off.
    void PushHistory(std::string line);
};

} // namespace brindlecot
