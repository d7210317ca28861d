#pragma once

#include <string>
#include <vector>

namespace brindlecot::qt {

// Starts a program on its own, not waited for, with a list of arguments that
// no shell sees. The shell and process-runner adapters start everything
// through it, so that their tests can watch instead.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;

    // Empty when the program started, else why it did not, in words. A
    // program named without a folder is looked for on the search path.
    virtual std::string StartDetached(const std::string& program,
                                      const std::vector<std::string>& arguments) = 0;
};

class QtProcessStarter final : public ProcessStarter {
public:
    std::string StartDetached(const std::string& program,
                              const std::vector<std::string>& arguments) override;
};

// The full path of an executable file: a name without a folder is looked for
// on the search path, a path is taken as it is. Empty when there is none.
std::string FindExecutable(const std::string& program);

} // namespace brindlecot::qt
