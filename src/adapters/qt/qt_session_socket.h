#pragma once

#include "console/hand_over.h"
#include "ports/running_console.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace brindlecot::qt {

// A file descriptor that closes with the object.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    ~UniqueFd();

    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int Release();

private:
    int fd_ = -1;
};

// What decides where a user's console listens.
struct SessionEnvironment {
    std::optional<std::string> runtimeFolder; // $XDG_RUNTIME_DIR
    std::string temporaryFolder;              // $TMPDIR
    std::string display;                      // $DISPLAY, else $WAYLAND_DISPLAY
    // $XDG_ACTIVATION_TOKEN: the desktop's leave for the program it starts
    // to come forward, which a second start hands to the console.
    std::string activationToken;
    uid_t user = 0;

    static SessionEnvironment OfProcess();
};

// The folder that holds the session's socket, opened: the user's run-time
// folder, or else a folder of the user's own in the temporary folder, made
// with access for the user alone and refused when it belongs to another
// user, lets others in or is a symbolic link. Nothing when neither can be
// had.
std::optional<std::string> SessionFolder(const SessionEnvironment& environment);

// One console per user and display: a local socket in the session folder,
// named for the user and the display, through which a second start hands
// its request to the console that runs. Starts take a lock beside the
// socket while they look, and a start that becomes the console keeps it
// until it answers (Ready), so that two at once give one console and the
// second's wait for an answer is not spent on the first's start-up; a
// socket left by a console that crashed is replaced. The console checks
// that a caller is the same user; the second start checks the same of the
// console.
class SessionSocket final : public RunningConsole {
public:
    enum class Role {
        Console,     // listening: this process is the session's console
        SecondStart, // connected to the console that runs
        Alone,       // no private place: runs without the hand-over
    };

    explicit SessionSocket(const SessionEnvironment& environment);
    // A console's socket goes with it, unless another has taken its place.
    ~SessionSocket() override;
    SessionSocket(const SessionSocket&) = delete;
    SessionSocket& operator=(const SessionSocket&) = delete;

    Role GetRole() const { return role_; }
    const std::string& Path() const { return path_; }
    // The console's listening socket, for QtHandOverListener.
    int ListeningSocket() const { return role_ == Role::Console ? socket_.Get() : -1; }

    // The console answers from now on: the next start may look.
    void Ready() { lock_ = UniqueFd(); }

    // A second start's request, answered within a second or failed.
    bool HandOver(HandOverRequest request) override;

private:
    void Claim();
    void Listen();

    std::string path_;
    std::string lockPath_;
    std::string activationToken_;
    uid_t user_ = 0;
    Role role_ = Role::Alone;
    UniqueFd socket_;
    UniqueFd lock_;   // held by a console until it is ready
    ino_t inode_ = 0; // of the console's socket file
};

// The console's side: takes connections from the same user only, reads one
// line from each and, if it is a request, answers and passes it on with its
// activation token. Nothing
// else a caller sends does anything; a caller that says nothing for a
// second is let go.
class QtHandOverListener final : public QObject {
public:
    QtHandOverListener(int listeningSocket, std::function<void(HandOverMessage)> onRequest);
    ~QtHandOverListener() override;

private:
    struct Caller;

    void Accept();
    void Read(Caller& caller);
    void Drop(Caller& caller);

    int socket_;
    std::function<void(HandOverMessage)> onRequest_;
    std::list<std::unique_ptr<Caller>> callers_;
};

} // namespace brindlecot::qt
