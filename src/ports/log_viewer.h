#pragma once

#include <string_view>

namespace brindlecot {

// The "Log" window. Showing replaces its text; edits there never flow back.
class LogViewer {
public:
    virtual ~LogViewer() = default;

    virtual void ShowLog(std::string_view text) = 0;
};

} // namespace brindlecot
