#pragma once

#include "console/application_words.h"

#include <string>
#include <string_view>
#include <vector>

namespace brindlecot {

class CommandTable;
class LaunchMenu;

// Every word that typing completes to: "!" and each launch menu caption, and
// the typed word of every built-in, in case-insensitive order; and, once
// listed, the installed applications.
class CompletionList {
public:
    CompletionList(const LaunchMenu& launches, const CommandTable& commands);

    // With an empty text rebuilds the list and returns "". Otherwise returns
    // the first word that begins with the text (case-sensitive), or "".
    // Once applications are listed, a text that begins no word so is
    // completed without regard to letter case: to a built-in or launch word
    // first, else to an application's.
    std::string CompleteCommand(std::string_view text);

    const std::vector<std::string>& Entries() const { return entries_; }

    // Lists the installed applications from now on, and rebuilds the list.
    // An application whose word is a built-in's or a launch's but for
    // letter case gives way to it.
    void ListApplications(std::vector<Application> applications);
    // The listed application whose word the line is (see ApplicationWords).
    const Application* FindApplication(std::string_view line) const {
        return applications_.Find(line);
    }

private:
    void Rebuild();
    std::string CompleteIgnoringCase(std::string_view text) const;

    const LaunchMenu& launches_;
    const CommandTable& commands_;
    std::vector<std::string> entries_;
    bool applicationsListed_ = false;
    std::vector<std::string> foldedEntries_; // entries_ in small letters, once listed
    ApplicationWords applications_;
};

} // namespace brindlecot
