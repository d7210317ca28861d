#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brindlecot {

// The largest settings file read: hundreds of launches take a few kilobytes,
// so a larger file is damage, not settings.
inline constexpr std::size_t kMaxSettingsFileBytes = 1 << 20;

// A settings file's text, checked line by line as the INI file a program
// writes it: every line blank, a comment, a [section] or a key=value, in
// UTF-8 without control characters. Binary garbage and a line cut short
// fail; a value cut short cannot be told.
struct SettingsTextCheck {
    // The lines that can be read, each ending in a line feed.
    std::string wholeLines;
    // What is wrong, in words for the user; empty when every line is whole.
    std::string damage;
};

SettingsTextCheck CheckSettingsText(std::string_view text);

} // namespace brindlecot
