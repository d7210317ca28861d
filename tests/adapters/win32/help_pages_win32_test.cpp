// Help pages opened through the real registry, process runner and shell,
// with a recording program standing in for the browser. Only this test
// program changes how the test prefix opens .htm files, and it puts back
// what it found.

#include "adapters/win32/win32_environment.h"
#include "adapters/win32/win32_process_runner.h"
#include "adapters/win32/win32_registry.h"
#include "adapters/win32/win32_shell.h"
#include "adapters/win32/win32_text.h"
#include "commands/help_pages_opener.h"
#include "support/console_fakes.h"
#include "support/temp_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace brindlecot::test {
namespace {

// Default value of the htmlfile class's open command; the tests set it or delete it to choose
// whether a browser command exists at all.
constexpr const char* kBrowserKey = "htmlfile\\shell\\open\\command";
constexpr const char* kExtensionKey = ".htm";
// A file class made only for the test; its open command runs the recorder with the tag "shell", so
// opening that goes through the shell's .htm handler lands in the recorder.
constexpr const char* kRecorderClass = "BrindlecotTestPage";

// One key's default value under HKEY_CLASSES_ROOT as it was, put back when
// this goes: the value, or no value, or no key at all.
class SavedDefault {
public:
    // Opens with query-only access, and any failure to open counts as no key, which the destructor
    // then answers by deleting the whole tree.
    explicit SavedDefault(std::string keyPath) : keyPath_(std::move(keyPath)) {
        HKEY key = nullptr;
        keyExisted_ = RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath_.c_str(), 0, KEY_QUERY_VALUE,
                                    &key) == ERROR_SUCCESS;
        if (!keyExisted_) {
            return;
        }
        DWORD size = 0;
        // The first query passes no buffer and only learns the type and the size in bytes; the
        // second fills a buffer of exactly that size, so the saved bytes, terminating null
        // included, go back unchanged.
        if (RegQueryValueExA(key, nullptr, nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
            value_.emplace(size, '\0');
            RegQueryValueExA(key, nullptr, nullptr, &type_, reinterpret_cast<BYTE*>(value_->data()),
                             &size);
        }
        RegCloseKey(key);
    }
    // Puts back one of three states: no key (delete the tree and all the test made under it), a
    // default value (rewrite it with its saved type), or a key without a default (remove what the
    // test set).
    ~SavedDefault() {
        if (!keyExisted_) {
            RegDeleteTreeA(HKEY_CLASSES_ROOT, keyPath_.c_str());
        } else if (value_) {
            RegSetKeyValueA(HKEY_CLASSES_ROOT, keyPath_.c_str(), nullptr, type_, value_->data(),
                            static_cast<DWORD>(value_->size()));
        } else {
            RegDeleteKeyValueA(HKEY_CLASSES_ROOT, keyPath_.c_str(), nullptr);
        }
    }
    // A copy would restore the same key a second time in its own destructor.
    SavedDefault(const SavedDefault&) = delete;
    SavedDefault& operator=(const SavedDefault&) = delete;

private:
    std::string keyPath_;
    bool keyExisted_ = false;
    DWORD type_ = REG_NONE;
    std::optional<std::string> value_;
};

// The size counts the terminating null, which string values store. RegSetKeyValueA makes the key
// if it is missing. A failed ASSERT_EQ returns only from this helper; the calling test records the
// failure and goes on.
void SetDefault(const std::string& keyPath, DWORD type, const std::string& text) {
    ASSERT_EQ(RegSetKeyValueA(HKEY_CLASSES_ROOT, keyPath.c_str(), nullptr, type, text.c_str(),
                              static_cast<DWORD>(text.size() + 1)),
              ERROR_SUCCESS);
}

void DeleteDefault(const std::string& keyPath) {
    // The result is ignored, so deleting a default that is not there is no error.
    RegDeleteKeyValueA(HKEY_CLASSES_ROOT, keyPath.c_str(), nullptr);
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string WindowsFolder() {
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, sizeof folder);
    // The ANSI folder name is turned into UTF-8 to match the other paths the test builds.
    return win32::Utf8FromAnsi(folder);
}

class HelpPagesTest : public ::testing::Test {
protected:
    // Members are built before this body runs, and the three saved defaults are declared first, so
    // every registry value is read before the test changes it and put back only after the other
    // members are gone.
    HelpPagesTest() {
        // The build names the recorder by a path of the build machine; the
        // folder the test program runs in resolves it.
        wchar_t built[MAX_PATH] = {};
        GetFullPathNameW(win32::WideFromUtf8(BRINDLECOT_PAGE_RECORDER).c_str(), MAX_PATH, built,
                         nullptr);
        // Two copies: the one in the temporary folder serves the shell command, and the one in the
        // Windows folder is what the %SystemRoot% row names. copy_file throws if the target
        // exists, hence the process id in the second name.
        std::filesystem::copy_file(built, win32::WideFromUtf8(recorder_));
        std::filesystem::copy_file(built, win32::WideFromUtf8(systemRecorder_));
        page_ = folder_.Write("help page.htm", "<p>help</p>");
        log_ = folder_.PathText("opened.txt");
        // Each opening through this class makes the recorder write one line, "shell" and then the
        // page, to the log file.
        SetDefault(std::string(kRecorderClass) + "\\shell\\open\\command", REG_SZ,
                   Quoted(recorder_) + " " + Quoted(log_) + " shell \"%1\"");
    }
    ~HelpPagesTest() override {
        std::error_code ignored;
        // The error_code form keeps a failed removal from throwing out of a destructor.
        std::filesystem::remove(win32::WideFromUtf8(systemRecorder_), ignored);
    }

    // The lines the recorder wrote once `count` are there; what there is
    // after a few seconds otherwise.
    std::vector<std::string> Opened(std::size_t count) const {
        // The recorder is another process, so the whole log is reread on each try: at most 100
        // tries of 50 ms, about five seconds, after which whatever is there is returned for the
        // expectation to show.
        std::vector<std::string> lines;
        for (int tries = 0; tries < 100 && lines.size() < count; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            lines.clear();
            std::ifstream file(std::filesystem::u8path(log_));
            for (std::string line; std::getline(file, line);) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    SavedDefault savedBrowser_{kBrowserKey};
    SavedDefault savedExtension_{kExtensionKey};
    SavedDefault savedClass_{kRecorderClass};
    TempFolder folder_;
    std::string recorder_ = folder_.PathText("recorder.exe");
    // Holds the process id so parallel test programs never share the file in the Windows folder.
    std::string systemRecorder_ =
        WindowsFolder() + "\\brindlecot-recorder-" + std::to_string(GetCurrentProcessId()) + ".exe";
    std::string page_;
    std::string log_;

    win32::Win32Registry registry_;
    win32::Win32Environment environment_;
    win32::Win32ProcessRunner processes_;
    win32::Win32Shell shell_;
    FakeMessageBoxes messages_;
    // The opener gets the real registry, environment, process runner and shell, but fake message
    // boxes, so an error is recorded in messages_ instead of blocking the test.
    HelpPagesOpener help_{{registry_, environment_, processes_, shell_, messages_}};
};

TEST_F(HelpPagesTest, TheBrowserCommandOrElseThePagesHandlerOpensThePage) {
    // Points .htm at the recorder class for every row, so the shell fallback is always observable.
    SetDefault(kExtensionKey, REG_SZ, kRecorderClass);
    struct Row {
        const char* what;
        std::optional<std::pair<DWORD, std::string>> browserCommand;
        std::string opener; // the recorder's tag
    };
    // Left unexpanded on purpose: the recorder in the Windows folder runs only if the opener
    // expands a REG_EXPAND_SZ command before running it.
    const std::string systemRecorder =
        "\"%SystemRoot%\\brindlecot-recorder-" + std::to_string(GetCurrentProcessId()) + ".exe\"";
    // The second row's command has no "%1", yet its expected line ends with the page, so the page
    // must reach the recorder without a placeholder; the third row names a program that does not
    // exist and expects the shell fallback.
    const Row rows[] = {
        {"no browser command", std::nullopt, "shell"},
        {"an expandable command with %SystemRoot%",
         std::pair{DWORD{REG_EXPAND_SZ}, systemRecorder + " " + Quoted(log_) + " browser"},
         "browser"},
        {"a command naming a missing program",
         std::pair{DWORD{REG_SZ}, std::string("\"C:\\nowhere\\browser.exe\" \"%1\"")}, "shell"},
    };
    // The log keeps the lines of earlier rows, so expected grows by one line per row and each row
    // waits for that many lines.
    std::vector<std::string> expected;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.browserCommand) {
            SetDefault(kBrowserKey, row.browserCommand->first, row.browserCommand->second);
        } else {
            DeleteDefault(kBrowserKey);
        }
        help_.OpenHelpPage(page_);
        expected.push_back(row.opener + " " + page_);
        EXPECT_EQ(Opened(expected.size()), expected);
    }
    // The streamed text is evaluated only when the expectation fails, that is when shown is not
    // empty, so shown[0] is never read on an empty vector.
    EXPECT_TRUE(messages_.shown.empty()) << messages_.shown[0].text;
}

TEST_F(HelpPagesTest, WithoutAnyWayToOpenThePageAnErrorSaysSo) {
    DeleteDefault(kBrowserKey);
    // Removes the whole .htm key, leaving no class for the shell to use; savedExtension_ rebuilds
    // it afterwards.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kExtensionKey);
    help_.OpenHelpPage(page_);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].title, "Error");
    EXPECT_EQ(messages_.shown[0].icon, BoxIcon::Exclamation);
    EXPECT_NE(messages_.shown[0].text.find("No browser is registered for HTML files"),
              std::string::npos)
        << messages_.shown[0].text;
}

} // namespace
} // namespace brindlecot::test
