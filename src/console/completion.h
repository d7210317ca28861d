#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {

class CommandTable;
class LaunchMenu;

// Every word that typing completes to: "!" and each launch menu caption, and
// the typed word of every built-in, in case-insensitive order.
class CompletionList {
public:
    CompletionList(const LaunchMenu& launches, const CommandTable& commands);

    // With an empty text rebuilds the list and returns "". Otherwise returns
    // the first word that begins with the text (case-sensitive), or "".
    std::string CompleteCommand(std::string_view text);

    const std::vector<std::string>& Entries() const { return entries_; }

private:
    void Rebuild();

    const LaunchMenu& launches_;
    const CommandTable& commands_;
    std::vector<std::string> entries_;
};

} // namespace brindlecot
