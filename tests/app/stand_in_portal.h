#pragma once

#include "app/child_process.h"
#include "support/temp_folder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brindlecot::test {

enum class PortalAnswer { Binds, Refuses };

// The desktop portal's global shortcuts on a session bus, as the stand-in
// program (stand_in/global_shortcuts_portal.cpp) gives them: it records the
// calls it takes, answers each binding as `answer` says, and presses a
// shortcut when the test asks.
class StandInPortal {
public:
    StandInPortal(std::string busAddress, PortalAnswer answer);

    // The calls so far, one line each: "CreateSession <session>" and
    // "BindShortcuts <session> <id> <preferred trigger> <description>".
    std::vector<std::string> Calls() const;
    // Waits until a call's line starts with `start`; that line, or "" when
    // none comes within the wait limit.
    std::string WaitForCall(std::string_view start) const;
    // The user presses the shortcut `id`: the portal says so with this
    // activation token (empty: none).
    void Press(const std::string& id, const std::string& activationToken) const;

private:
    std::string bus_;
    TempFolder folder_;
    std::unique_ptr<ChildProcess> process_;
};

} // namespace brindlecot::test
