#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brindlecot::test {

// The test's own environment with some variables set or removed, as a
// program started from the test sees it.
class ProcessEnvironment {
public:
    ProcessEnvironment(); // a copy of the test's environment

    void Set(const std::string& name, const std::string& value) { values_[name] = value; }
    void Remove(const std::string& name) { values_.erase(name); }
    std::vector<std::string> Entries() const; // "NAME=value"

private:
    std::map<std::string, std::string> values_;
};

struct ProcessOptions {
    std::vector<std::string> argv; // argv[0] is the program's path
    ProcessEnvironment environment;
    // The program's output and errors go to this file (none: nowhere).
    std::string outputFile;
    // A descriptor of the test's that the program keeps under the same
    // number (-1: none).
    int inheritedFd = -1;
};

// The full path of a program on PATH; throws when there is none, naming it.
std::string ProgramOnPath(const std::string& name);

// A program the test starts. It runs in a process group of its own, so that
// stopping it also stops what it started, and it dies with the test program
// even when the test program is killed.
class ChildProcess {
public:
    explicit ChildProcess(const ProcessOptions& options);
    ~ChildProcess(); // stops it if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }
    const std::string& Program() const { return program_; }
    bool Running();
    // Its exit code (128 + the signal's number when a signal ended it), or
    // nothing when it still runs after `limit`.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit);
    // Asks the group to end, then kills it if it has not ended within a
    // moment. Returns its exit code.
    int Stop();

private:
    bool Reap(int options);

    std::string program_;
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

} // namespace brindlecot::test
