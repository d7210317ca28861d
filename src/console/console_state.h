#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace brindlecot {

inline constexpr int kHistorySize = 25;

// Submitted lines, newest at 0; the unused entries at the end are empty.
using HistoryLines = std::array<std::string, kHistorySize>;

// What the console remembers while it runs. The flags are loaded from the
// settings store at start-up and saved at shutdown.
struct ConsoleState {
    std::string CommandLog;         // each record ends in CR LF
    HistoryLines History{};         // newest at 0
    std::int16_t HistoryIndex = -1; // -1: not browsing the history
    bool OnTop = true;
    bool LogCommands = false;
    bool SysTray = true;
    bool keepHistory = false;      // the history is also kept in the settings store
    bool listApplications = false; // the installed applications are words too

    // Every submitted line is pushed, repeats included; the oldest falls off.
    void PushHistory(std::string line);
};

} // namespace brindlecot
