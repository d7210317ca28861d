/*
 * Puts a submitted line first in the history and ends history browsing.
 */
#include "console/console_state.h"

#include <algorithm>
#include <utility>

namespace brindlecot {

void ConsoleState::PushHistory(std::string line) {
    // The oldest entry, at index 24, is dropped.
    std::move_backward(History.begin(), History.end() - 1, History.end());
    History[0] = std::move(line);
    HistoryIndex = -1;
}

} // namespace brindlecot
