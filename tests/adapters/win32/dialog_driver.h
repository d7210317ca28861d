#pragma once

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>

namespace brindlecot::test {

// A unique window title for a dialog that a test opens, so that the driver
// never takes another program's window for it.
inline std::string UniqueTitle(const std::string& what) {
    return what + " " + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(GetTickCount64());
}

// Plays the user of one modal dialog that the test's thread is about to open
// and blocks in. On a thread of its own it waits for a dialog window of this
// process with the given title, lets it settle, then acts on it (typing,
// pressing buttons through posted messages). No test may hang: a dialog that
// the action does not close is cancelled, and if even that fails the test
// program ends with a message.
class DialogDriver {
public:
    using Action = std::function<void(HWND)>;

    DialogDriver(std::string title, Action action)
        : title_(std::move(title)), action_(std::move(action)), thread_([this] { Drive(); }) {}
    ~DialogDriver() { Finish(); }
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // Call after the modal call has returned. True when the dialog appeared
    // and closed through the action alone.
    bool Finish() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        return acted_ && !forced_;
    }
    bool Found() const { return acted_; }
    bool Forced() const { return forced_; }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr auto kAppearWithin = std::chrono::seconds(30);
    static constexpr auto kCloseWithin = std::chrono::seconds(15);
    static constexpr auto kPoll = std::chrono::milliseconds(20);

    struct Search {
        const std::string* title;
        HWND found;
    };

    // The title as the window manager keeps it: GetWindowText would send
    // the window a message, which its thread, blocked in Finish(), would
    // never answer.
    static std::string TitleOf(HWND window) {
        wchar_t text[256] = {};
        const int length = InternalGetWindowText(window, text, 256);
        char utf8[768] = {};
        WideCharToMultiByte(CP_UTF8, 0, text, length, utf8, sizeof utf8 - 1, nullptr, nullptr);
        return utf8;
    }

    static BOOL CALLBACK Match(HWND window, LPARAM data) {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId() && *search.title == TitleOf(window)) {
            search.found = window;
            return FALSE;
        }
        return TRUE;
    }

    HWND FindDialog() const {
        Search search{&title_, nullptr};
        EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // Until the deadline; false when the dialog is still there.
    bool WaitUntilClosed(HWND dialog, Clock::time_point deadline) const {
        while (IsWindow(dialog)) {
            if (Clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(kPoll);
        }
        return true;
    }

    void Drive() {
        const auto appearBy = Clock::now() + kAppearWithin;
        HWND dialog = nullptr;
        while (dialog == nullptr || !IsWindowVisible(dialog)) {
            if (stop_ || Clock::now() > appearBy) {
                return;
            }
            std::this_thread::sleep_for(kPoll);
            dialog = FindDialog();
        }
        // Let the dialog finish its own start-up before the user acts.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        action_(dialog);
        acted_ = true;
        if (WaitUntilClosed(dialog, Clock::now() + kCloseWithin)) {
            return;
        }
        forced_ = true;
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        if (!WaitUntilClosed(dialog, Clock::now() + kCloseWithin)) {
            std::fprintf(stderr, "The dialog \"%s\" does not close; giving up.\n", title_.c_str());
            std::fflush(stderr);
            TerminateProcess(GetCurrentProcess(), 3);
        }
    }

    std::string title_;
    Action action_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> acted_{false};
    std::atomic<bool> forced_{false};
    std::thread thread_;
};

// Presses a dialog's button as a click would.
inline void PressButton(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

} // namespace brindlecot::test
