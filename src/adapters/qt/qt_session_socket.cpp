#include "adapters/qt/qt_session_socket.h"

#include "adapters/common/session_names.h"

#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace brindlecot::qt {
namespace {

using Clock = std::chrono::steady_clock;

// How long a second start waits for the console's answer, and for the lock
// that another start holds while it looks or starts up as the console.
constexpr std::chrono::milliseconds kAnswerWait{1000};
constexpr std::chrono::milliseconds kLockWait{5000};
constexpr std::chrono::milliseconds kLockPoll{5};
constexpr int kBacklog = 8;

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::optional<sockaddr_un> AddressOf(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        return std::nullopt;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

const sockaddr* Generic(const sockaddr_un& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

std::optional<uid_t> PeerUser(int socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        return std::nullopt;
    }
    return credentials.uid;
}

// Starts that find the lock taken wait for it a while: the start that holds
// it looks for a console or starts up as one. One that holds it for longer
// has hung, and must not keep this one from starting.
bool LockWithin(int fd, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(kLockPoll);
    }
    return true;
}

// Whether the folder, opened without following a link, is a folder of the
// user's that no one else may enter.
bool PrivateFolder(const std::string& path, uid_t user) {
    const UniqueFd folder(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status {};
    return folder && fstat(folder.Get(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == user && (status.st_mode & 077) == 0;
}

} // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        UniqueFd old(fd_);
        fd_ = other.Release();
    }
    return *this;
}

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

int UniqueFd::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

SessionEnvironment SessionEnvironment::OfProcess() {
    SessionEnvironment environment;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        environment.runtimeFolder = runtime;
    }
    environment.temporaryFolder = Variable("TMPDIR");
    environment.display = Variable("DISPLAY");
    if (environment.display.empty()) {
        environment.display = Variable("WAYLAND_DISPLAY");
    }
    environment.activationToken = Variable("XDG_ACTIVATION_TOKEN");
    environment.user = geteuid();
    return environment;
}

// The run-time folder is the desktop's promise of a private place; the
// fallback folder is this program's own, so it checks it.
std::optional<std::string> SessionFolder(const SessionEnvironment& environment) {
    if (environment.runtimeFolder) {
        return environment.runtimeFolder;
    }
    const std::string folder = FallbackSessionFolder(environment.temporaryFolder, environment.user);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    if (!PrivateFolder(folder, environment.user)) {
        return std::nullopt;
    }
    return folder;
}

SessionSocket::SessionSocket(const SessionEnvironment& environment)
    : activationToken_(environment.activationToken), user_(environment.user) {
    const std::optional<std::string> folder = SessionFolder(environment);
    if (!folder) {
        return;
    }
    const std::string name = SessionSocketName(environment.user, environment.display);
    path_ = *folder + "/" + name + ".socket";
    lockPath_ = *folder + "/" + name + ".lock";
    if (!AddressOf(path_)) {
        return; // a path longer than a socket's address can hold
    }
    UniqueFd lock(
        open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (lock && LockWithin(lock.Get(), kLockWait)) {
        Claim();
    }
    // Closing the lock's file lets the next start look.
    if (role_ == Role::Console) {
        lock_ = std::move(lock);
    }
}

SessionSocket::~SessionSocket() {
    if (role_ != Role::Console) {
        return;
    }
    // Unlinked while still listening: a start that comes meanwhile either
    // reaches this console or finds no socket, never a socket to remove.
    struct stat status {};
    if (lstat(path_.c_str(), &status) == 0 && status.st_ino == inode_) {
        unlink(path_.c_str());
    }
}

void SessionSocket::Claim() {
    const sockaddr_un address = *AddressOf(path_);
    UniqueFd caller(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!caller) {
        return;
    }
    if (connect(caller.Get(), Generic(address), sizeof address) == 0) {
        if (PeerUser(caller.Get()) == user_) {
            socket_ = std::move(caller);
            role_ = Role::SecondStart;
        }
        return;
    }
    if (errno == ECONNREFUSED) {
        // Nothing listens: a console that crashed left its socket.
        struct stat status {};
        if (lstat(path_.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
            unlink(path_.c_str()) != 0) {
            return;
        }
    } else if (errno != ENOENT) {
        return;
    }
    Listen();
}

void SessionSocket::Listen() {
    const sockaddr_un address = *AddressOf(path_);
    UniqueFd listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener) {
        return;
    }
    // The socket file is made with the user's access alone. The process has
    // no other thread yet that could make files meanwhile.
    const mode_t previous = umask(077);
    const bool bound = bind(listener.Get(), Generic(address), sizeof address) == 0;
    umask(previous);
    struct stat status {};
    if (!bound || listen(listener.Get(), kBacklog) != 0 || lstat(path_.c_str(), &status) != 0) {
        return;
    }
    inode_ = status.st_ino;
    socket_ = std::move(listener);
    role_ = Role::Console;
}

bool SessionSocket::HandOver(HandOverRequest request) {
    if (role_ != Role::SecondStart) {
        return false;
    }
    const std::string line = HandOverLine({request, activationToken_});
    if (send(socket_.Get(), line.data(), line.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(line.size())) {
        return false;
    }
    const auto deadline = Clock::now() + kAnswerWait;
    std::string answer;
    while (answer.size() < kHandOverAnswer.size()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{socket_.Get(), POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char bytes[16];
        const ssize_t got = recv(socket_.Get(), bytes, sizeof bytes, 0);
        if (got <= 0) {
            return false; // the console closed without answering
        }
        answer.append(bytes, static_cast<std::size_t>(got));
    }
    return answer == kHandOverAnswer;
}

struct QtHandOverListener::Caller {
    UniqueFd socket;
    std::string line;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<QTimer> patience;
};

QtHandOverListener::QtHandOverListener(int listeningSocket,
                                       std::function<void(HandOverMessage)> onRequest)
    : socket_(listeningSocket), onRequest_(std::move(onRequest)) {
    auto* notifier = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { Accept(); });
}

QtHandOverListener::~QtHandOverListener() = default;

void QtHandOverListener::Accept() {
    for (;;) {
        UniqueFd accepted(accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!accepted) {
            return;
        }
        if (PeerUser(accepted.Get()) != geteuid()) {
            continue; // another user's: closed unread
        }
        auto caller = std::make_unique<Caller>();
        Caller& added = *caller;
        caller->socket = std::move(accepted);
        caller->notifier =
            std::make_unique<QSocketNotifier>(caller->socket.Get(), QSocketNotifier::Read);
        connect(caller->notifier.get(), &QSocketNotifier::activated, this,
                [this, &added] { Read(added); });
        caller->patience = std::make_unique<QTimer>();
        caller->patience->setSingleShot(true);
        connect(caller->patience.get(), &QTimer::timeout, this, [this, &added] { Drop(added); });
        caller->patience->start(kAnswerWait);
        callers_.push_back(std::move(caller));
    }
}

void QtHandOverListener::Read(Caller& caller) {
    char bytes[kLongestHandOverLine];
    const ssize_t got = recv(caller.socket.Get(), bytes, sizeof bytes, 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
        return;
    }
    if (got > 0) {
        caller.line.append(bytes, static_cast<std::size_t>(got));
        if (caller.line.back() != '\n' && caller.line.size() < kLongestHandOverLine) {
            return; // more to come
        }
    }
    const std::optional<HandOverMessage> request = ReadHandOverLine(caller.line);
    if (request) {
        send(caller.socket.Get(), kHandOverAnswer.data(), kHandOverAnswer.size(), MSG_NOSIGNAL);
    }
    Drop(caller);
    // Later, from the event loop: a request may open a dialog, with an event
    // loop of its own, and the caller it came from is gone by then.
    if (request) {
        QMetaObject::invokeMethod(
            this, [this, request] { onRequest_(*request); }, Qt::QueuedConnection);
    }
}

// The caller's notifier or timer may be the one whose signal runs this: they
// go once it has returned.
void QtHandOverListener::Drop(Caller& caller) {
    caller.notifier->setEnabled(false);
    caller.patience->stop();
    caller.notifier.release()->deleteLater();
    caller.patience.release()->deleteLater();
    callers_.remove_if([&caller](const std::unique_ptr<Caller>& c) { return c.get() == &caller; });
}

} // namespace brindlecot::qt
