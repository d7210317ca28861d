/*
 * Starts test programs with fork and execve, each in a process group of its own that dies with the
 * test process, and collects their exit status. The constructor builds the argv and environment
 * pointer arrays before forking, since the child may only make async-signal-safe calls. Reap is
 * the one place an exit status is collected and cached; Running, WaitForExit and Stop all go
 * through it. ProgramOnPath and ProcessEnvironment prepare what a caller passes in ProcessOptions.
 */
#include "app/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace brindlecot::test {
namespace {

constexpr auto kPoll = std::chrono::milliseconds(10);
constexpr auto kStopWithin = std::chrono::seconds(3);

// The pointers point into the strings of texts, so texts must outlive them and stay unchanged; the
// trailing nullptr ends the array as execve needs.
std::vector<char*> PointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void BecomeProgram(char** argv, char** envp, const char* output, int inheritedFd,
                                pid_t parent) {
    // The parent makes the same call after fork, so whichever runs first puts the child into a new
    // group named by its own pid.
    setpgid(0, 0);
    // Asks the kernel to send SIGKILL to the child when its parent dies.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Had the parent already died, the death signal would never come, so the child quits instead.
    if (getppid() != parent) {
        _exit(127); // the test program died before the line above
    }
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(output, O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (in < 0 || out < 0) {
        _exit(127);
    }
    // Standard input reads nothing; output and errors both append to the one file.
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    if (inheritedFd >= 0) {
        // Descriptors are made close-on-exec; this one stays open.
        fcntl(inheritedFd, F_SETFD, 0);
    }
    // execve returns only on failure; exit code 127 then marks a program that could not start.
    execve(argv[0], argv, envp);
    _exit(127);
}

} // namespace

std::string ProgramOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // Tries each PATH folder in order and returns the first executable match; an empty element, as
    // at the end of "/a:", tries "/name".
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    throw std::runtime_error(name +
                             " is not installed (scripts/test installs what the tests need)");
}

ProcessEnvironment::ProcessEnvironment() {
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::size_t equals = text.find('=');
        // Entries without '=' are skipped; a later duplicate name overwrites the earlier one.
        if (equals != std::string::npos) {
            values_[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
}

std::vector<std::string> ProcessEnvironment::Entries() const {
    std::vector<std::string> entries;
    for (const auto& [name, value] : values_) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

ChildProcess::ChildProcess(const ProcessOptions& options) {
    if (options.argv.empty()) {
        throw std::invalid_argument("no program to start");
    }
    program_ = options.argv.front();
    // Copies, because PointersTo needs mutable strings and the pointers must exist before fork.
    std::vector<std::string> argv = options.argv;
    std::vector<std::string> environment = options.environment.Entries();
    std::vector<char*> argvPointers = PointersTo(argv);
    std::vector<char*> envPointers = PointersTo(environment);
    const std::string output = options.outputFile.empty() ? "/dev/null" : options.outputFile;
    // Taken before fork so the child can compare its getppid with it.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " +
                                 std::strerror(errno));
    }
    if (pid_ == 0) {
        BecomeProgram(argvPointers.data(), envPointers.data(), output.c_str(), options.inheritedFd,
                      parent);
    }
    // Also here, so that a signal sent before the child ran setpgid finds the
    // group.
    setpgid(pid_, pid_);
}

ChildProcess::~ChildProcess() {
    Stop();
}

bool ChildProcess::Reap(int options) {
    // Once cached, the code is returned without another waitpid on an already reaped pid.
    if (exitCode_) {
        return true;
    }
    int status = 0;
    const pid_t done = waitpid(pid_, &status, options);
    if (done != pid_) {
        return false;
    }
    // A process ended by SIGKILL (9) gives 128 + 9 = 137.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

bool ChildProcess::Running() {
    return !Reap(WNOHANG);
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Polls every kPoll instead of blocking, so the limit is kept within about 10 ms.
    while (!Reap(WNOHANG)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPoll);
    }
    return exitCode_;
}

int ChildProcess::Stop() {
    if (!Reap(WNOHANG)) {
        // A negative pid signals the whole group; SIGTERM gets up to kStopWithin before SIGKILL
        // and a blocking reap.
        kill(-pid_, SIGTERM);
        if (!WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(kStopWithin))) {
            kill(-pid_, SIGKILL);
            Reap(0);
        }
    }
    // What the program started may outlive it in the group.
    kill(-pid_, SIGKILL);
    return *exitCode_;
}

} // namespace brindlecot::test
