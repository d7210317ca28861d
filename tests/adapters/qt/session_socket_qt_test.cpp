/*
 * Runs SessionSocket against folders under a QTemporaryDir that init makes anew before each test,
 * with InRuntimeFolder and WithoutRuntimeFolder building the environment each socket is made from.
 * A start that blocks (a second start's HandOver, or a constructor waiting for a console) runs
 * under std::async. Meanwhile ReadyWhileLooping spins Qt's event loop, so the QtHandOverListener
 * on this thread can accept and answer. Connect and AnswerOn act as any other program on the
 * socket. The tests show the role a SessionSocket takes (Console, SecondStart or Alone) turning on
 * whether a console already holds the socket and whether the folder is private.
 */
#include "adapters/qt/qt_session_socket.h"
#include "console/hand_over.h"

#include <QTemporaryDir>
#include <QTest>

#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

using brindlecot::HandOverLine;
using brindlecot::HandOverMessage;
using brindlecot::HandOverRequest;
using brindlecot::kHandOverAnswer;
using brindlecot::qt::QtHandOverListener;
using brindlecot::qt::SessionEnvironment;
using brindlecot::qt::SessionFolder;
using brindlecot::qt::SessionSocket;
using brindlecot::qt::UniqueFd;

namespace {

// A connection to the console's socket as any program could make it.
UniqueFd Connect(const std::string& path) {
    UniqueFd fd(socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying at most one byte less than sun_path leaves its last byte zero from the
    // value-initialised address, so the path always ends; a longer path is cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (connect(fd.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // An empty UniqueFd stands for a failed connection, which the tests check with
        // QVERIFY(caller).
        return UniqueFd();
    }
    return fd;
}

// What the console wrote back before it closed the connection, waiting as
// long as it takes; the test's event loop must run meanwhile.
std::string AnswerOn(int fd) {
    std::string answer;
    char bytes[32];
    // recv blocks until bytes come; the loop ends only when the console closes (0) or on an error
    // (-1), so a caller left open would hang here, which is why it runs on another thread. A
    // 40-byte answer takes two reads of 32 and 8.
    for (ssize_t got = 0; (got = recv(fd, bytes, sizeof bytes, 0)) > 0;) {
        answer.append(bytes, static_cast<std::size_t>(got));
    }
    return answer;
}

template <class Result>
bool ReadyWhileLooping(std::future<Result>& result, int milliseconds = 5000) {
    // Polls the future without waiting while qWaitFor processes events, so the listener served by
    // this thread can answer the worker thread; false if the result is not ready within the time
    // given, 5000 ms by default.
    return QTest::qWaitFor(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        milliseconds);
}

} // namespace

// The session's socket in folders of the test's own; the second start runs
// on a thread of its own while the test's event loop serves the console.
class SessionSocketTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void aSecondStartHandsItsRequestToTheConsoleAndItIsAnswered();
    void anythingButARequestIsClosedUnansweredAndASilentCallerLetGo();
    void aStartWaitsForAConsoleThatIsStillStarting();
    void theConsolesSocketGoesWithItUnlessAnotherTookItsPlace();
    void theFallbackFolderIsMadePrivate();
    void aFallbackFolderThatIsNotPrivateLeavesTheConsoleAlone_data();
    void aFallbackFolderThatIsNotPrivateLeavesTheConsoleAlone();

private:
    SessionEnvironment InRuntimeFolder() const;
    SessionEnvironment WithoutRuntimeFolder() const;

    // Replaced in init, so each test's sockets and fallback folders start in an empty folder.
    std::unique_ptr<QTemporaryDir> folder_;
};

SessionEnvironment SessionSocketTest::InRuntimeFolder() const {
    SessionEnvironment environment = WithoutRuntimeFolder();
    environment.runtimeFolder = folder_->filePath(QStringLiteral("runtime")).toStdString();
    // create_directory does nothing if the folder exists, so every environment a test builds
    // shares one runtime folder and so one socket path.
    std::filesystem::create_directory(*environment.runtimeFolder);
    // Made private explicitly, as create_directory's mode depends on the umask.
    chmod(environment.runtimeFolder->c_str(), 0700);
    return environment;
}

SessionEnvironment SessionSocketTest::WithoutRuntimeFolder() const {
    SessionEnvironment environment;
    environment.temporaryFolder = folder_->path().toStdString();
    // The display number ends the socket's name: for user 1000 the path ends in
    // "/brindlecot-1000-7.socket".
    environment.display = ":7";
    environment.user = geteuid();
    return environment;
}

void SessionSocketTest::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
}

void SessionSocketTest::aSecondStartHandsItsRequestToTheConsoleAndItIsAnswered() {
    SessionSocket console(InRuntimeFolder());
    QCOMPARE(console.GetRole(), SessionSocket::Role::Console);
    QVERIFY(console.Path().ends_with("/brindlecot-" + std::to_string(geteuid()) + "-7.socket"));
    struct stat status {};
    QCOMPARE(stat(console.Path().c_str(), &status), 0);
    // No permission bits for group or others on the socket.
    QCOMPARE(status.st_mode & 077, 0u);
    std::vector<HandOverMessage> taken;
    QtHandOverListener listener(console.ListeningSocket(),
                                [&taken](HandOverMessage message) { taken.push_back(message); });
    // Ready comes before the second start; a start made earlier waits, as
    // aStartWaitsForAConsoleThatIsStillStarting shows.
    console.Ready();

    SessionEnvironment launched = InRuntimeFolder();
    launched.activationToken = "kwin-12";
    SessionSocket second(launched);
    QCOMPARE(second.GetRole(), SessionSocket::Role::SecondStart);
    // HandOver waits for the console's answer, which this thread's event loop gives, so it must
    // run elsewhere.
    auto answered = std::async(std::launch::async,
                               [&second] { return second.HandOver(HandOverRequest::ChooseSkin); });
    QVERIFY(ReadyWhileLooping(answered));
    QVERIFY(answered.get());
    const HandOverMessage expected{HandOverRequest::ChooseSkin, "kwin-12"};
    // QTRY_COMPARE keeps processing events, as the listener's callback may run after the caller
    // already has its answer.
    QTRY_COMPARE(taken, std::vector{expected});
}

void SessionSocketTest::anythingButARequestIsClosedUnansweredAndASilentCallerLetGo() {
    SessionSocket console(InRuntimeFolder());
    int taken = 0;
    QtHandOverListener listener(console.ListeningSocket(), [&taken](HandOverMessage) { ++taken; });

    // An unknown command, a line without its end, 300 bytes without an end, and two requests on
    // one connection: the test expects each closed with no answer and no callback.
    const std::string lines[] = {"run xterm\n", "summon", std::string(300, 'x'),
                                 "summon\nsummon\n"};
    for (const std::string& line : lines) {
        const UniqueFd caller = Connect(console.Path());
        QVERIFY(caller);
        QVERIFY(send(caller.Get(), line.data(), line.size(), MSG_NOSIGNAL) > 0);
        if (line == "summon") {
            // Ending the stream lets the console see the line will never be finished.
            shutdown(caller.Get(), SHUT_WR); // an incomplete line, then nothing more
        }
        auto answer = std::async(std::launch::async, [&caller] { return AnswerOn(caller.Get()); });
        QVERIFY2(ReadyWhileLooping(answer), line.c_str());
        QCOMPARE(answer.get(), std::string());
    }
    // Sends nothing at all; the test expects the console to close it within the 5 seconds.
    const UniqueFd silent = Connect(console.Path());
    auto answer = std::async(std::launch::async, [&silent] { return AnswerOn(silent.Get()); });
    QVERIFY2(ReadyWhileLooping(answer), "a caller that says nothing is let go");
    QCOMPARE(answer.get(), std::string());
    // Gives a late callback time to run before checking that none came.
    QTest::qWait(50);
    QCOMPARE(taken, 0);

    // The console still answers.
    const UniqueFd caller = Connect(console.Path());
    // A well-formed request with an empty token gets kHandOverAnswer and exactly one callback.
    const std::string line = HandOverLine({HandOverRequest::Summon, ""});
    QVERIFY(send(caller.Get(), line.data(), line.size(), MSG_NOSIGNAL) > 0);
    auto answered = std::async(std::launch::async, [&caller] { return AnswerOn(caller.Get()); });
    QVERIFY(ReadyWhileLooping(answered));
    QCOMPARE(answered.get(), std::string(kHandOverAnswer));
    QTRY_COMPARE(taken, 1);
}

void SessionSocketTest::aStartWaitsForAConsoleThatIsStillStarting() {
    SessionSocket console(InRuntimeFolder());
    // The constructor blocks while the console has not called Ready; the 300 ms timeout shows it
    // waited, and after Ready it returns as a second start.
    auto second = std::async(std::launch::async,
                             [this] { return SessionSocket(InRuntimeFolder()).GetRole(); });
    QCOMPARE(second.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    console.Ready();
    QCOMPARE(second.get(), SessionSocket::Role::SecondStart);
}

void SessionSocketTest::theConsolesSocketGoesWithItUnlessAnotherTookItsPlace() {
    std::string path;
    {
        SessionSocket console(InRuntimeFolder());
        path = console.Path();
        QVERIFY(std::filesystem::exists(path));
    }
    // Destroying the console removed its socket file.
    QVERIFY(!std::filesystem::exists(path));

    auto console = std::make_unique<SessionSocket>(InRuntimeFolder());
    console->Ready();
    // Another console's socket in its place (as after this one hung and a
    // start replaced its socket): it stays.
    QVERIFY(std::filesystem::remove(path));
    const SessionSocket other(InRuntimeFolder());
    QCOMPARE(other.GetRole(), SessionSocket::Role::Console);
    console.reset();
    // The first console's destructor left the other's socket in place.
    QVERIFY(std::filesystem::exists(path));
}

void SessionSocketTest::theFallbackFolderIsMadePrivate() {
    const SessionEnvironment environment = WithoutRuntimeFolder();
    const std::string expected =
        folder_->filePath(QStringLiteral("brindlecot-%1").arg(geteuid())).toStdString();
    QCOMPARE(SessionFolder(environment), std::optional<std::string>(expected));
    struct stat status {};
    // lstat, so a symbolic link in its place is seen as a link rather than followed.
    QCOMPARE(lstat(expected.c_str(), &status), 0);
    QCOMPARE(status.st_mode & 0777, 0700u);
    QCOMPARE(SessionSocket(environment).GetRole(), SessionSocket::Role::Console);
}

void SessionSocketTest::aFallbackFolderThatIsNotPrivateLeavesTheConsoleAlone_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("open to others") << "open";
    QTest::newRow("a symbolic link to a private folder") << "link";
    QTest::newRow("another user's") << "foreign";
}

void SessionSocketTest::aFallbackFolderThatIsNotPrivateLeavesTheConsoleAlone() {
    QFETCH(QString, kind);
    const SessionEnvironment environment = WithoutRuntimeFolder();
    const std::string place =
        folder_->filePath(QStringLiteral("brindlecot-%1").arg(geteuid())).toStdString();
    if (kind == "link") {
        const std::string target = folder_->filePath(QStringLiteral("elsewhere")).toStdString();
        QVERIFY(mkdir(target.c_str(), 0700) == 0);
        QVERIFY(symlink(target.c_str(), place.c_str()) == 0);
    } else {
        QVERIFY(mkdir(place.c_str(), 0700) == 0);
        if (kind == "open") {
            QVERIFY(chmod(place.c_str(), 0755) == 0);
        } else {
            const passwd* nobody = getpwnam("nobody");
            if (geteuid() != 0 || nobody == nullptr) {
                // Only root can give a folder to another user, so the foreign row is skipped
                // otherwise.
                QSKIP("giving a folder to another user needs root and the user nobody");
            }
            QVERIFY(chown(place.c_str(), nobody->pw_uid, nobody->pw_gid) == 0);
        }
    }
    // Each kind of unprivate folder gives no session folder, and a socket there runs alone.
    QCOMPARE(SessionFolder(environment), std::nullopt);
    QCOMPARE(SessionSocket(environment).GetRole(), SessionSocket::Role::Alone);
}

QTEST_MAIN(SessionSocketTest)
#include "session_socket_qt_test.moc"
