/*
 * Stands in for the process port: each Run logs its command line and window mode to `runs` in call
 * order and returns the same preset `answer`.
 */
#pragma once

#include "ports/process_runner.h"

#include <string>
#include <vector>

namespace brindlecot::test {

class FakeProcessRunner final : public ProcessRunner {
public:
    struct Call {
        std::string commandLine;
        ShowWindow show;
        // Defaulted equality lets a test compare the whole `runs` list with an expected one.
        friend bool operator==(const Call&, const Call&) = default;
    };

    std::vector<Call> runs;
    RunResult answer; // what every run reports

    RunResult Run(std::string_view commandLine, ShowWindow show) override {
        runs.push_back({std::string(commandLine), show});
        return answer;
    }
};

} // namespace brindlecot::test
