// The registry and the process runner against the real system: values of a
// test key written here, programs started for real.

#include "adapters/win32/win32_environment.h"
#include "adapters/win32/win32_process_runner.h"
#include "adapters/win32/win32_registry.h"
#include "commands/help_pages_opener.h"
#include "support/temp_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace brindlecot::test {
namespace {

// A key of its own under HKEY_CURRENT_USER, gone with the test.
class RegistryTest : public ::testing::Test {
protected:
    // Creates the test's key, or opens it if an earlier run with the same process id left it
    // behind.
    RegistryTest() {
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKeyPath.c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
    }
    // RegDeleteKeyA removes only a key without subkeys, and no test here creates one.
    ~RegistryTest() override {
        RegCloseKey(key_);
        RegDeleteKeyA(HKEY_CURRENT_USER, kKeyPath.c_str());
    }
    // ASSERT_EQ inside a helper only leaves the helper; the test goes on after a failed write.
    void Set(const char* name, DWORD type, const std::string& bytes) {
        ASSERT_EQ(RegSetValueExA(key_, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }

    // The process id in the name keeps concurrent runs from sharing a key.
    const std::string kKeyPath =
        "Software\\BrindlecotRegistryTest" + std::to_string(GetCurrentProcessId());
    HKEY key_ = nullptr;
    win32::Win32Registry registry;
    win32::Win32Environment environment;
};

TEST_F(RegistryTest, ReadsValuesOfTheKeyAndFailsOnMissingOnes) {
    // A null name sets the key's default value, read below by the empty name; string values are
    // given with their terminating NUL.
    Set(nullptr, REG_SZ, std::string("\"C:\\Browser\\browse.exe\" -nohome") + '\0');
    // Four bytes, lowest first, that a DWORD reads as 0x12345678 and the reader gives back as
    // &h12345678.
    Set("number", REG_DWORD, std::string("\x78\x56\x34\x12", 4));
    // Ten bytes more than kRegistryBufferSize, so the read fails rather than give part of the
    // text.
    Set("long", REG_SZ, std::string(kRegistryBufferSize + 10, 'x'));
    Set("expandable", REG_EXPAND_SZ, std::string("%BRINDLECOT_TEST_HOME%\\b.exe") + '\0');
    // Set after the value is written but before it is read, so expansion has to happen when
    // reading.
    SetEnvironmentVariableA("BRINDLECOT_TEST_HOME", "C:\\Tools");
    struct Row {
        std::string keyPath;
        const char* valueName;
        bool read;
        std::string result;
    };
    const std::vector<Row> rows = {
        {kKeyPath, "", true, "\"C:\\Browser\\browse.exe\" -nohome"},
        {kKeyPath, "number", true, "&h12345678"},
        {kKeyPath, "expandable", true, "C:\\Tools\\b.exe"},
        {kKeyPath, "missing", false, ""},
        {kKeyPath, "long", false, ""},
        {kKeyPath + "\\Missing", "", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keyPath + " " + row.valueName);
        // A failed read must leave the result empty, not untouched, which this starting text
        // shows.
        std::string result = "before";
        EXPECT_EQ(ReadRegistryValue(registry, environment, RegistryRoot::CurrentUser, row.keyPath,
                                    row.valueName, result),
                  row.read);
        EXPECT_EQ(result, row.result);
    }
}

TEST_F(RegistryTest, TheAdapterReportsTheSystemsStatusAndSize) {
    Set("text", REG_SZ, std::string("ab") + '\0');
    const RegistryOpenResult open =
        registry.OpenKey(RegistryRoot::CurrentUser, kKeyPath, kKeyQueryValue);
    ASSERT_EQ(open.status, kRegistrySuccess);
    // Eight bytes are room enough for the three of "ab" and its NUL; the reported size counts the
    // NUL.
    std::vector<std::uint8_t> buffer(8);
    const RegistryQueryResult text = registry.QueryValue(open.key, "text", buffer);
    EXPECT_EQ(text.status, kRegistrySuccess);
    EXPECT_EQ(text.type, kRegSz);
    EXPECT_EQ(text.size, 3U);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 3), std::string("ab") + '\0');
    EXPECT_EQ(registry.QueryValue(open.key, "none", buffer).status, kRegistryFileNotFound);
    // Two bytes cannot hold three, so the query reports more data.
    std::vector<std::uint8_t> small(2);
    EXPECT_EQ(registry.QueryValue(open.key, "text", small).status, kRegistryMoreData);
    registry.CloseKey(open.key);

    EXPECT_EQ(
        registry.OpenKey(RegistryRoot::CurrentUser, kKeyPath + "\\Missing", kKeyQueryValue).status,
        kRegistryFileNotFound);
}

// Whether the file appears within a few seconds: the runner does not wait.
bool AppearsSoon(const std::string& path) {
    // 200 checks 50 ms apart wait up to ten seconds.
    for (int i = 0; i < 200; ++i) {
        if (std::filesystem::exists(std::filesystem::u8path(path))) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(ProcessRunnerTest, RunsACommandLineWithoutAShellAndReportsAMissingProgram) {
    TempFolder folder;
    const std::string marker = folder.PathText("ran.txt");
    win32::Win32ProcessRunner runner;
    // cmd.exe writes the marker itself through its own redirection; Run returns without waiting,
    // hence the polling.
    const RunResult ran = runner.Run("cmd.exe /c echo ran> \"" + marker + "\"", ShowWindow::Normal);
    EXPECT_TRUE(ran.ok) << ran.error;
    EXPECT_TRUE(AppearsSoon(marker));

    const RunResult missing =
        runner.Run("\"" + folder.PathText("no such program.exe") + "\" /x", ShowWindow::Normal);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
    // Shell syntax means nothing to the runner: no program is named "echo".
    EXPECT_FALSE(runner.Run("echo hello", ShowWindow::Normal).ok);
}

} // namespace
} // namespace brindlecot::test
