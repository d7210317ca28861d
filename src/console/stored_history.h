#pragma once

#include "console/console_state.h"

namespace brindlecot {

class SettingsStore;

// The history kept across restarts, in the section "History": the lines
// newest first under the keys "1", "2", ... without gaps. A line typed with
// a leading space stays out of the store: that is how a user keeps a line
// from being written down.
void StoreHistory(SettingsStore& store, const HistoryLines& history);

// The stored lines, newest first. A value that no one-line box could have
// held (empty, holding a line break or NUL, or longer than a box holds) is
// damage and is skipped, as are keys beyond the history's size.
HistoryLines ReadStoredHistory(const SettingsStore& store);

void ForgetStoredHistory(SettingsStore& store);

} // namespace brindlecot
