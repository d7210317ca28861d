/*
 * Runs a headless KWin Wayland session with XWayland inside a test's folder, under a bus of its
 * own from dbus-run-session, and drives it through a helper tool. The constructor copies the KWin
 * binary, writes a desktop entry that grants the tool KWin's restricted interfaces, and starts
 * KWin with the tool as a start-up command. It then waits for the file of NAME=value lines that
 * the tool's "session" command writes, and reads the X display and bus address from it. Every
 * later query or input runs the tool once more as a separate child against that bus and Wayland
 * socket, and returns its output or throws when it fails.
 */
#include "app/kwin_session.h"

#include "app/linux_desktop.h"
#include "base/file_bytes.h"

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace brindlecot::test {
namespace {

// Given to --socket, so KWin makes its Wayland socket in the runtime folder; the constructor
// builds waylandDisplay_ from this name instead of reading it from the tool's file.
constexpr char kSocket[] = "wayland-brindlecot";

// "NAME=value" lines, as the tool writes the session's variables.
std::string ValueIn(const std::string& lines, const std::string& name) {
    std::istringstream text(lines);
    for (std::string line; std::getline(text, line);) {
        // The match must start at position 0 and include "=", so "DISPLAY" does not match a
        // "WAYLAND_DISPLAY=..." line; "DISPLAY=:1" gives ":1", and a missing name gives "".
        if (line.rfind(name + "=", 0) == 0) {
            return line.substr(name.size() + 1);
        }
    }
    return {};
}

std::string Quoted(const std::string& path) {
    // KWin splits its start-up command as a shell would, so the single quotes keep a path that
    // contains spaces as one word.
    return "'" + path + "'";
}

} // namespace

KWinSession::KWinSession(const TempFolder& folder) : folder_(folder) {
    const std::string runtime = folder.PathText("runtime");
    std::filesystem::create_directories(runtime);
    // The session's XDG_RUNTIME_DIR is kept readable by its owner only.
    chmod(runtime.c_str(), 0700);
    // The packaged binary carries a file capability (cap_sys_resource),
    // which a container whose bounding set lacks it refuses to run; a copy
    // carries none, and KWin runs without it.
    const std::string kwin = folder.PathText("kwin_wayland");
    std::filesystem::copy_file(ProgramOnPath("kwin_wayland"), kwin);
    // KWin lets a program bind its restricted interfaces (fake input, the
    // window list that makes a client a panel) only when a desktop entry
    // whose command is the program's file asks for them.
    std::filesystem::create_directories(folder.PathText("data/applications"));
    // Exec holds the canonical path so that it names the tool's file as KWin resolves it.
    folder.Write("data/applications/brindlecot-kwin-tool.desktop",
                 "[Desktop Entry]\nType=Application\nName=kwin_tool\nNoDisplay=true\nExec=" +
                     std::filesystem::canonical(BRINDLECOT_KWIN_TOOL).string() +
                     "\nX-KDE-Wayland-Interfaces=org_kde_kwin_fake_input,"
                     "org_kde_plasma_window_management\n");
    // The tool writes the session's variables here; the file's appearing is the sign that the
    // session is up.
    const std::string variables = folder.PathText("session");
    ProcessOptions options;
    // KWin starts each command it is given once XWayland runs, splitting
    // each as a shell would.
    options.argv = {ProgramOnPath("dbus-run-session"),
                    "--",
                    kwin,
                    "--virtual",
                    "--xwayland",
                    "--width",
                    "1280",
                    "--height",
                    "1024",
                    "--socket",
                    kSocket,
                    "--no-lockscreen",
                    Quoted(BRINDLECOT_KWIN_TOOL) + " session " + Quoted(variables)};
    // Removes the outer desktop's display, bus and platform settings so that KWin and its clients
    // cannot connect to them.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                             "QT_QPA_PLATFORM", "XAUTHORITY"}) {
        options.environment.Remove(name);
    }
    options.environment.Set("XDG_RUNTIME_DIR", runtime);
    // KWin's settings and caches in the test's folder, not the user's.
    options.environment.Set("XDG_CONFIG_HOME", folder.PathText("config"));
    options.environment.Set("XDG_DATA_HOME", folder.PathText("data"));
    options.environment.Set("XDG_CACHE_HOME", folder.PathText("cache"));
    // Lets the tool's screenshot command through without a permission prompt.
    options.environment.Set("KWIN_SCREENSHOT_NO_PERMISSION_CHECKS", "1");
    options.outputFile = folder.PathText("kwin.log");
    process_ = std::make_unique<ChildProcess>(options);
    // Stops waiting early if KWin exits. The second exists check tells success apart from an exit
    // or a timeout, and both of those throw with KWin's log.
    if (!PollUntil([&] { return std::filesystem::exists(variables) || !process_->Running(); },
                   kStartLimit) ||
        !std::filesystem::exists(variables)) {
        throw std::runtime_error("KWin did not start its session; it said:\n" + Output());
    }
    const std::string lines = ReadFileBytes(variables).value_or(std::string());
    xDisplay_ = ValueIn(lines, "DISPLAY");
    sessionBus_ = ValueIn(lines, "DBUS_SESSION_BUS_ADDRESS");
    waylandDisplay_ = runtime + "/" + kSocket;
    // An empty value means the tool wrote no such line.
    if (xDisplay_.empty() || sessionBus_.empty()) {
        throw std::runtime_error("KWin's session has no X display or no bus:\n" + lines);
    }
}

KWinSession::~KWinSession() = default;

std::string KWinSession::Output() const {
    return ReadFileBytes(folder_.PathText("kwin.log")).value_or(std::string());
}

std::string KWinSession::Tool(const std::vector<std::string>& arguments) const {
    const TempFolder scratch;
    ProcessOptions options;
    options.argv = {BRINDLECOT_KWIN_TOOL};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.environment.Set("DBUS_SESSION_BUS_ADDRESS", sessionBus_);
    options.environment.Set("WAYLAND_DISPLAY", waylandDisplay_);
    options.outputFile = scratch.PathText("output");
    ChildProcess tool(options);
    // A tool that does not end within kWaitLimit yields nullopt, which also differs from 0 and so
    // throws below.
    const std::optional<int> code = tool.WaitForExit(kWaitLimit);
    const std::string output = scratch.Read("output").value_or(std::string());
    if (code != 0) {
        throw std::runtime_error("kwin_tool " + arguments.front() + " failed: " + output);
    }
    return output;
}

std::vector<CompositorWindow> KWinSession::Windows() const {
    std::vector<CompositorWindow> windows;
    // Each line holds pid, x, y, width, height, above, active, stacking and x11, followed by the
    // caption; a line that does not parse that far is skipped.
    std::istringstream lines(Tool({"windows"}));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        CompositorWindow window;
        int above = 0;
        int active = 0;
        int x11 = 0;
        if (fields >> window.pid >> window.x >> window.y >> window.width >> window.height >>
            above >> active >> window.stacking >> x11) {
            // Skips the one separator so that the rest of the line, spaces included, becomes the
            // caption.
            fields.ignore(1);
            std::getline(fields, window.caption);
            window.keptAbove = above != 0;
            window.active = active != 0;
            window.x11 = x11 != 0;
            windows.push_back(window);
        }
    }
    return windows;
}

bool KWinSession::Activate(pid_t pid) const {
    try {
        Tool({"activate", std::to_string(pid)});
        return true;
    } catch (const std::runtime_error&) {
        // Any failure of the tool is reported as false instead of being thrown.
        return false;
    }
}

// The tool writes a binary PPM: "P6", width, height, 255, then RGB bytes.
Screenshot KWinSession::Shoot(const ScreenRect& area) const {
    const TempFolder scratch;
    const std::string path = scratch.PathText("shot.ppm");
    Tool({"screenshot", std::to_string(area.x), std::to_string(area.y), std::to_string(area.width),
          std::to_string(area.height), path});
    const std::string bytes = ReadFileBytes(path).value_or(std::string());
    std::istringstream header(bytes);
    std::string magic;
    Screenshot shot;
    int maximum = 0;
    header >> magic >> shot.width >> shot.height >> maximum;
    // The pixels start one whitespace byte after the maximum value; for "P6\n2 1\n255\n", tellg is
    // 11, so start is 12, count is 2, and at least 18 bytes are needed.
    const auto start = static_cast<std::size_t>(header.tellg()) + 1;
    const auto count = static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height);
    // The size check guards every read in the loop below against a short file.
    if (magic != "P6" || maximum != 255 || bytes.size() < start + count * 3) {
        throw std::runtime_error("the screenshot is not an image");
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = [&](std::size_t k) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[start + i * 3 + k]));
        };
        // Packs each pixel as 0xRRGGBB: the bytes 0x12, 0x34 and 0x56 give 0x123456.
        shot.pixels.push_back(byte(0) << 16 | byte(1) << 8 | byte(2));
    }
    return shot;
}

void KWinSession::Drag(int x1, int y1, int x2, int y2) const {
    Tool({"drag", std::to_string(x1), std::to_string(y1), std::to_string(x2), std::to_string(y2)});
}

void KWinSession::Type(std::string_view text) const {
    Tool({"type", std::string(text)});
}

std::string KWinSession::ActivationToken() const {
    std::string token = Tool({"token"});
    // Trims the trailing newlines; an output made only of newlines gives npos, and npos + 1 is 0,
    // which leaves the token empty.
    token.erase(token.find_last_not_of('\n') + 1);
    return token;
}

} // namespace brindlecot::test
