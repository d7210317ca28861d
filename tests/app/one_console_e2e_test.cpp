// One console per session on the Linux program: further starts hand their
// request to the console that runs, through a socket only the same user
// reaches.

#include "app/console_process.h"
#include "app/linux_desktop.h"

#include <X11/keysym.h>

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace brindlecot::test {
namespace {

TEST(OneConsoleE2eTest, ASecondStartSummonsTheConsoleAndEndsAndWithSlashSAsksForASkin) {
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    program.WaitForConsole();
    desktop.Type("abc");
    ASSERT_TRUE(program.WaitForBoxText("abc"));
    desktop.OpenWindow("Another program");

    ConsoleProcess second(SameSession{program});
    EXPECT_EQ(second.WaitForExit(), 0) << second.Output();
    EXPECT_TRUE(program.WaitForSummoned("abc"));

    ConsoleProcess third(SameSession{program, {"/s"}});
    EXPECT_EQ(third.WaitForExit(), 0) << third.Output();
    ASSERT_TRUE(program.WaitForFocusedWindow("Load Skin")) << "no dialog asks for a skin";
    // Giving up the choice closes the console, as "!loadskin" does.
    desktop.Tap(XK_Escape);
    ASSERT_TRUE(program.WaitForFocusedWindow("Error"));
    desktop.Tap(XK_Escape);
    EXPECT_EQ(program.WaitForExit(), 0);
}

TEST(OneConsoleE2eTest, TwoStartsAtOnceGiveOneConsole) {
    LinuxDesktop desktop;
    ConsoleProcess first(desktop, {.settings = SettingsWithSkin()});
    ConsoleProcess second(SameSession{first});
    ConsoleProcess* ended = nullptr;
    ASSERT_TRUE(PollUntil([&] {
        ended = !first.Running() ? &first : !second.Running() ? &second : nullptr;
        return ended != nullptr;
    }));
    EXPECT_EQ(ended->WaitForExit(), 0) << ended->Output();
    ConsoleProcess& console = ended == &first ? second : first;
    console.WaitForConsole();
    EXPECT_TRUE(console.Running());
    EXPECT_TRUE(desktop.WindowsNamed("Brindlecot", ended->Pid()).empty());
}

// The socket of the session's console, found in its run-time folder.
std::string SocketIn(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_socket()) {
            return entry.path().string();
        }
    }
    return {};
}

TEST(OneConsoleE2eTest, ASocketLeftByACrashIsReplacedAndAConsoleThatDoesNotAnswerIsReported) {
    LinuxDesktop desktop;
    ConsoleProcess crashed(desktop, {.settings = SettingsWithSkin()});
    crashed.WaitForConsole();
    const std::string socketPath = SocketIn(crashed.RuntimeFolder());
    ASSERT_FALSE(socketPath.empty());
    crashed.Crash();
    ASSERT_TRUE(std::filesystem::exists(socketPath));

    ConsoleProcess next(SameSession{crashed});
    next.WaitForConsole();
    next.Crash();

    // A listener that never answers, in the console's place.
    ASSERT_TRUE(std::filesystem::remove(socketPath));
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 4), 0);

    ConsoleProcess waiting(SameSession{crashed});
    ASSERT_TRUE(waiting.WaitForMessages(1)) << waiting.Output();
    EXPECT_NE(waiting.Messages().front().text.find("did not answer"), std::string::npos);
    const std::vector<XWindow> boxes = desktop.WindowsNamed("Brindlecot", waiting.Pid());
    ASSERT_FALSE(boxes.empty());
    ASSERT_TRUE(desktop.Activate(boxes.back()));
    desktop.Tap(XK_Escape);
    const std::optional<int> code = waiting.WaitForExit();
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0);
    close(silent);
}

// What a connection from another user came to.
enum class Refusal { NotConnected, NotAnswered, Answered, NoSuchUser };

// Connects to the socket from a child process switched to the user
// "nobody", asks for a summon and waits two seconds for an answer.
Refusal ConnectAsNobody(const std::string& socketPath) {
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr) {
        return Refusal::NoSuchUser;
    }
    const uid_t user = nobody->pw_uid;
    const gid_t group = nobody->pw_gid;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    const pid_t child = fork();
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0) {
            _exit(90);
        }
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            _exit(static_cast<int>(Refusal::NotConnected));
        }
        static const char kLine[] = "summon\n";
        if (send(fd, kLine, sizeof kLine - 1, MSG_NOSIGNAL) < 0) {
            _exit(static_cast<int>(Refusal::NotAnswered));
        }
        pollfd ready{fd, POLLIN, 0};
        char answer = 0;
        const bool answered = poll(&ready, 1, 2000) > 0 && read(fd, &answer, 1) == 1;
        _exit(static_cast<int>(answered ? Refusal::Answered : Refusal::NotAnswered));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<Refusal>(WIFEXITED(status) ? WEXITSTATUS(status) : 99);
}

TEST(OneConsoleE2eTest, AnotherUsersConnectionIsRefusedByTheFolderAndByThePeerCheck) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "switching to another user needs root";
    }
    LinuxDesktop desktop;
    ConsoleProcess program(desktop, {.settings = SettingsWithSkin()});
    program.WaitForConsole();
    // Typed text is not selected; a summon would select all of it.
    desktop.Type("abc");
    ASSERT_TRUE(program.WaitForBoxText("abc"));
    desktop.OpenWindow("Another program");
    const std::string socketPath = SocketIn(program.RuntimeFolder());
    ASSERT_FALSE(socketPath.empty());
    struct stat socketStatus {};
    ASSERT_EQ(stat(socketPath.c_str(), &socketStatus), 0);
    EXPECT_EQ(socketStatus.st_mode & 077, 0u) << "the socket is the user's alone";

    // The socket opened to all: only its private folder keeps others out.
    ASSERT_EQ(chmod(socketPath.c_str(), 0777), 0);
    EXPECT_EQ(ConnectAsNobody(socketPath), Refusal::NotConnected);

    // The folder opened to all as well: only the console's check of the
    // caller's user is left.
    ASSERT_EQ(chmod(program.RuntimeFolder().c_str(), 0777), 0);
    EXPECT_EQ(ConnectAsNobody(socketPath), Refusal::NotAnswered);
    EXPECT_EQ(program.Selection(), "") << "another user's request summoned the console";
    EXPECT_TRUE(program.Running());
}

} // namespace
} // namespace brindlecot::test
