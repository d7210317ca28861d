#pragma once

#include "adapters/qt/qt_process_starter.h"

#include <string>
#include <vector>

namespace brindlecot::test {

// Records what would have been started, and answers with `error` (empty:
// started).
class FakeProcessStarter final : public qt::ProcessStarter {
public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
    };

    std::string StartDetached(const std::string& program,
                              const std::vector<std::string>& arguments) override {
        starts.push_back({program, arguments});
        return error;
    }

    std::string error;
    std::vector<Start> starts;
};

} // namespace brindlecot::test
