// A day of typing into the Linux program, without a person's pauses: on a
// virtual display of its own with openbox, keys and clicks through XTest,
// lines of every kind a user types (expressions, completions taken back,
// recalled lines, a launch of a harmless program, "!hide" and back, the log
// window, the launch editor opened and cancelled, the skin loaded again
// through the file dialog). After a warm-up and at the end, with the console
// idle, it reads what the console holds: resident memory, open file
// descriptors, and its X resources by type through the X-Resource
// extension.
//
//   soak_qt [--lines N] [--warmup N] [--log] [--check] [--max-growth-kb K]
//           [--only KIND]
//
// --only types lines of one kind only (expression, completion, recall,
// launch, collapse, editor, skin, log). --log turns the console's command
// log on and opens the log window every tenth line. --check makes the exit
// code 1 when memory grew by more than K kB (1024 by default) or the
// descriptors or X resources did not come back to where they were after the
// warm-up.

#include "app/console_process.h"
#include "app/linux_desktop.h"
#include "soak_lines.h"

#include <X11/Xlib.h>
#include <X11/extensions/XRes.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace brindlecot::test {
namespace {

using namespace std::chrono_literals;

// No pauses: every event is handled in order, and each step waits for the
// program to have done what it should.
constexpr KeyTiming kQuick{0ms, 0ms};
// The same key again: a release and a press at the same server time read as
// a held key's repeat.
constexpr KeyTiming kAgain{0ms, 5ms};
// A point of the default skin that its collapsed picture cuts away, and one
// that both pictures keep (the bar's left end).
constexpr int kCutAwayX = 150;
constexpr int kLeftEndX = 12;
constexpr int kMiddleY = 20;

using soak::LineKind;
using soak::Logging;

struct Options {
    long lines = 10000;
    long warmup = 500;
    Logging logging = Logging::Off;
    std::optional<LineKind> only = std::nullopt;
    bool check = false;
    long maxGrowthKb = 1024;
};

// What the console holds of the system at one moment.
struct Holdings {
    long residentKb = 0;
    long fds = 0;
    std::map<std::string, long> xResources; // by type, e.g. "PIXMAP"
    bool SameCounts(const Holdings& other) const {
        return fds == other.fds && xResources == other.xResources;
    }
};

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::atol(line.c_str() + 6);
        }
    }
    throw std::runtime_error("the console's process is gone");
}

long OpenFds(pid_t pid) {
    long count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        ++count;
    }
    return count;
}

// The resources of the X client that made `window`.
std::map<std::string, long> XResources(Display* display, XWindow window) {
    int types = 0;
    XResType* counts = nullptr;
    std::map<std::string, long> byType;
    if (XResQueryClientResources(display, window, &types, &counts) == 0) {
        throw std::runtime_error("the X server gave no resource counts");
    }
    for (int i = 0; i < types; ++i) {
        char* name = XGetAtomName(display, counts[i].resource_type);
        byType[name] = counts[i].count;
        XFree(name);
    }
    XFree(counts);
    return byType;
}

std::string Describe(const Holdings& held) {
    std::string text = "resident " + std::to_string(held.residentKb) + " kB, fds " +
                       std::to_string(held.fds) + ", X:";
    for (const auto& [type, count] : held.xResources) {
        text += " " + type + " " + std::to_string(count);
    }
    return text;
}

class Soak {
public:
    Soak(LinuxDesktop& desktop, ConsoleProcess& console, const Options& options)
        : desktop_(desktop), console_(console), options_(options),
          window_(console.WaitForConsole()) {}

    void RunLine(long number);
    Holdings Measure() const;
    // Waits until the counts are back at `start`, as far as the wait limit
    // allows (the console may still be finishing a step); gives the last.
    Holdings MeasureUntilBackAt(const Holdings& start) const;

private:
    void Expect(bool done, const std::string& what) const;
    void ExpectIdle();
    void Submit(const std::string& line);
    void Expression(long number);
    void CompleteAndTakeBack(const std::string& start);
    void Recall();
    void CollapseAndRestore();
    void OpenAndCloseLog();
    void OpenAndCancelLaunchEditor();
    void LoadSkinAgain();
    XWindow ShownWindow(std::string_view title) const;

    LinuxDesktop& desktop_;
    ConsoleProcess& console_;
    const Options& options_;
    XWindow window_;
};

void Soak::Expect(bool done, const std::string& what) const {
    if (!done) {
        throw std::runtime_error("the console never " + what + "; the box holds \"" +
                                 console_.BoxText() + "\"");
    }
}

// Every step ends with the console focused, its box empty, no dialog open
// and nothing reported but what the step expected.
void Soak::ExpectIdle() {
    Expect(console_.WaitForConsoleFocus(), "took the focus back");
    Expect(console_.WaitForBoxText(""), "emptied its box");
    console_.ForgetProbe();
}

void Soak::Submit(const std::string& line) {
    desktop_.Type(line, kQuick);
    Expect(console_.WaitForBoxText(line), "took the line " + line);
    desktop_.Tap(XK_Return, kQuick);
}

// A result box, read and closed with Enter as a person closes it.
void Soak::Expression(long number) {
    const long a = number % 97;
    const long b = number % 11;
    Submit("#" + std::to_string(a) + "*(3+" + std::to_string(b) + ")");
    Expect(console_.WaitForMessages(1), "showed a result");
    const ShownMessage shown = console_.Messages().front();
    if (shown.text != std::to_string(a * (3 + b))) {
        throw std::runtime_error("a result box said \"" + shown.title + ": " + shown.text + "\"");
    }
    Expect(console_.WaitForFocusedDialog(), "focused its result box");
    desktop_.Tap(XK_Return, kQuick);
}

// A word typed in part, completed by the console, and taken back.
void Soak::CompleteAndTakeBack(const std::string& start) {
    desktop_.Type(start, kQuick);
    Expect(PollUntil([&] { return console_.BoxText().size() > start.size(); }),
           "completed " + start);
    for (std::size_t i = console_.BoxText().size(); i > 0; --i) {
        desktop_.Tap(XK_BackSpace, kQuick);
    }
}

// The last line again (up twice, down once), run again.
void Soak::Recall() {
    desktop_.Tap(XK_Up, kAgain);
    desktop_.Tap(XK_Up, kAgain);
    desktop_.Tap(XK_Down, kAgain);
    Expect(PollUntil([&] { return console_.BoxText().starts_with("#"); }), "recalled a line");
    desktop_.Tap(XK_Return, kQuick);
    Expect(console_.WaitForFocusedDialog(), "ran the recalled line");
    desktop_.Tap(XK_Return, kQuick);
}

void Soak::CollapseAndRestore() {
    Submit("!hide");
    Expect(PollUntil([&] { return !desktop_.ShapeContains(window_, kCutAwayX, kMiddleY); }),
           "collapsed");
    desktop_.Click(window_, kLeftEndX, kMiddleY, 2);
    Expect(PollUntil([&] { return desktop_.ShapeContains(window_, kCutAwayX, kMiddleY); }),
           "restored");
}

XWindow Soak::ShownWindow(std::string_view title) const {
    for (const XWindow window : desktop_.WindowsNamed(title, console_.Pid())) {
        if (desktop_.IsOnScreen(window)) {
            return window;
        }
    }
    return kNoWindow;
}

// Closed with Alt+F4, through the window manager, as a person closes it.
void Soak::OpenAndCloseLog() {
    Submit("!openlog");
    XWindow log = kNoWindow;
    Expect(PollUntil([&] { return (log = ShownWindow("Log")) != kNoWindow; }), "showed its log");
    Expect(desktop_.HasFocus(log) || desktop_.Activate(log), "focused its log");
    desktop_.Press(XK_Alt_L);
    desktop_.Tap(XK_F4, kQuick);
    desktop_.Release(XK_Alt_L);
    Expect(PollUntil([&] { return ShownWindow("Log") == kNoWindow; }), "closed its log");
    Expect(desktop_.HasFocus(window_) || desktop_.Activate(window_), "came back");
}

void Soak::OpenAndCancelLaunchEditor() {
    Submit("!newlaunch");
    XWindow editor = kNoWindow;
    Expect(PollUntil([&] { return (editor = ShownWindow("Edit Launch")) != kNoWindow; }),
           "opened the launch editor");
    Expect(PollUntil([&] { return desktop_.HasFocus(editor); }), "focused the launch editor");
    desktop_.Tap(XK_Escape, kQuick);
    Expect(PollUntil([&] { return ShownWindow("Edit Launch") == kNoWindow; }),
           "closed the launch editor");
}

// The skin file's full path typed into the dialog's name box.
void Soak::LoadSkinAgain() {
    Submit("!loadskin");
    // The console is out of sight while the dialog asks.
    XWindow dialog = kNoWindow;
    Expect(PollUntil([&] { return (dialog = ShownWindow("Load Skin")) != kNoWindow; }),
           "asked for a skin");
    Expect(PollUntil([&] { return desktop_.HasFocus(dialog); }), "focused the skin dialog");
    desktop_.Type(std::filesystem::path(BuiltProgram()).parent_path().string() +
                      "/skins/default/default.ini",
                  kQuick);
    desktop_.Tap(XK_Return, kQuick);
    // The skin may come in a new window, which takes the focus once the
    // dialog has gone.
    Expect(PollUntil([&] {
               const XWindow shown = ShownWindow("Brindlecot");
               return ShownWindow("Load Skin") == kNoWindow && shown != kNoWindow &&
                      desktop_.HasFocus(shown);
           }),
           "showed the skin again");
    window_ = console_.WaitForConsole();
}

void Soak::RunLine(long number) {
    switch (soak::KindOfLine(number, options_.logging, options_.only)) {
    case LineKind::Expression:
        Expression(number);
        break;
    case LineKind::Completion:
        CompleteAndTakeBack(std::string(soak::CompletionStart(number)));
        break;
    case LineKind::Recall:
        Recall();
        break;
    case LineKind::Launch:
        Submit("!soak");
        break;
    case LineKind::Collapse:
        CollapseAndRestore();
        break;
    case LineKind::LaunchEditor:
        OpenAndCancelLaunchEditor();
        break;
    case LineKind::Skin:
        LoadSkinAgain();
        break;
    case LineKind::Log:
        OpenAndCloseLog();
        break;
    }
    ExpectIdle();
}

Holdings Soak::Measure() const {
    return {ResidentKb(console_.Pid()), OpenFds(console_.Pid()), XResources(desktop_.X(), window_)};
}

Holdings Soak::MeasureUntilBackAt(const Holdings& start) const {
    Holdings now = Measure();
    PollUntil([&] { return (now = Measure()).SameCounts(start); });
    return now;
}

// After the steps, a moment for the program's timers and deferred deletes.
Holdings Settled(const Soak& soak) {
    std::this_thread::sleep_for(500ms);
    return soak.Measure();
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const bool hasValue = i + 1 < argc;
        if (flag == "--lines" && hasValue) {
            options.lines = std::atol(argv[++i]);
        } else if (flag == "--warmup" && hasValue) {
            options.warmup = std::atol(argv[++i]);
        } else if (flag == "--max-growth-kb" && hasValue) {
            options.maxGrowthKb = std::atol(argv[++i]);
        } else if (flag == "--log") {
            options.logging = Logging::On;
        } else if (flag == "--check") {
            options.check = true;
        } else if (flag == "--only" && hasValue) {
            options.only = soak::LineKindNamed(argv[++i]);
            if (!options.only) {
                throw std::invalid_argument("unknown line kind");
            }
        } else {
            throw std::invalid_argument("usage: soak_qt [--lines N] [--warmup N] [--log] "
                                        "[--check] [--max-growth-kb K] [--only KIND]");
        }
    }
    return options;
}

std::string SettingsFor(const Options& options) {
    return SettingsWithSkin() +
           "[Settings]\nLogCommands=" + (options.logging == Logging::On ? "True" : "False") +
           "\n[Launch0]\nName=soak\nPath=true\n";
}

int Run(const Options& options) {
    LinuxDesktop desktop;
    ConsoleProcess console(desktop, {.settings = SettingsFor(options)});
    Soak soak(desktop, console, options);
    const auto started = std::chrono::steady_clock::now();
    long line = 0;
    try {
        for (; line < options.warmup; ++line) {
            soak.RunLine(line);
        }
        const Holdings warm = Settled(soak);
        std::printf("after %ld lines to warm up: %s\n", options.warmup, Describe(warm).c_str());
        std::fflush(stdout);
        for (; line < options.warmup + options.lines; ++line) {
            soak.RunLine(line);
            const long done = line + 1 - options.warmup;
            if (done % soak::kProgressLines == 0 && done < options.lines) {
                std::printf("after %ld lines more: resident %ld kB\n", done,
                            soak.Measure().residentKb);
                std::fflush(stdout);
            }
        }
        std::this_thread::sleep_for(500ms);
        const Holdings end = soak.MeasureUntilBackAt(warm);
        const long seconds = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(
                                                   std::chrono::steady_clock::now() - started)
                                                   .count());
        const long growth = end.residentKb - warm.residentKb;
        std::printf("after %ld lines more:        %s\n", options.lines, Describe(end).c_str());
        std::printf("resident memory grew by %ld kB; %ld s in all\n", growth, seconds);
        if (options.check && (growth > options.maxGrowthKb || !end.SameCounts(warm))) {
            std::printf("FAILED: more than %ld kB, or the counts did not come back\n",
                        options.maxGrowthKb);
            return 1;
        }
    } catch (const std::exception& error) {
        std::printf("FAILED at line %ld: %s\nthe program said:\n%s\n", line, error.what(),
                    console.Output().c_str());
        return 1;
    }
    console.Quit();
    return 0;
}

} // namespace
} // namespace brindlecot::test

int main(int argc, char** argv) {
    try {
        return brindlecot::test::Run(brindlecot::test::ParseOptions(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
