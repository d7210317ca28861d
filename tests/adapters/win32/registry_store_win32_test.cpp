// The registry store under a root key of its own, deleted afterwards, so
// that the user's real settings are never touched.

#include "adapters/win32/win32_registry_store.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace brindlecot {
namespace {

class RegistryStoreTest : public ::testing::Test {
protected:
    RegistryStoreTest() : root_(TestRoot()), store_(root_) {}
    ~RegistryStoreTest() override { RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str()); }

    static std::string TestRoot() {
        std::random_device random;
        return "Software\\Brindlecot-test-" + std::to_string(random());
    }

    // The value as another program sees it.
    DWORD TypeOf(const std::string& section, const std::string& key) const {
        DWORD type = REG_NONE;
        RegGetValueA(HKEY_CURRENT_USER, (root_ + "\\" + section).c_str(), key.c_str(), RRF_RT_ANY,
                     &type, nullptr, nullptr);
        return type;
    }

    bool KeyExists(const std::string& section) const {
        HKEY opened = nullptr;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, (root_ + "\\" + section).c_str(), 0, KEY_READ,
                          &opened) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(opened);
        return true;
    }

    void WriteRaw(const std::string& section, const std::string& key, DWORD type, const void* data,
                  DWORD size) const {
        HKEY opened = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (root_ + "\\" + section).c_str(), 0, nullptr,
                                  0, KEY_SET_VALUE, nullptr, &opened, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(opened, key.c_str(), 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(opened);
    }

    std::string root_;
    win32::Win32RegistryStore store_;
};

TEST_F(RegistryStoreTest, ValuesRoundTripAsStringsInOneKeyPerSection) {
    const struct {
        const char* section;
        const char* key;
        std::string value;
    } rows[] = {
        {"Settings", "MainLeft", "200"},
        {"Settings", "OnTop", "True"},
        {"Skin", "Dir", "C:\\skins\\blue\\"},
        {"Skin", "Name", ""},
        {"Launch0", "Path", "\"C:\\Program Files\\x.exe\" /a b"},
        {"Launch255", "Name", "Caf\xC3\xA9 \xC3\xA0 la carte"}, // é and à: in the code page too
        {"Launch1", "Path", std::string(5000, 'x')},
    };
    for (const auto& row : rows) {
        store_.SaveSetting(row.section, row.key, row.value);
    }
    for (const auto& row : rows) {
        EXPECT_EQ(store_.GetSetting(row.section, row.key, "default"), row.value)
            << row.section << "/" << row.key;
        EXPECT_EQ(TypeOf(row.section, row.key), static_cast<DWORD>(REG_SZ));
    }
    // A second store over the same root reads what the first wrote.
    EXPECT_EQ(win32::Win32RegistryStore(root_).GetSetting("Skin", "Dir", ""), "C:\\skins\\blue\\");
}

TEST_F(RegistryStoreTest, MissingSectionsAndKeysReadAsTheDefault) {
    EXPECT_EQ(store_.GetSetting("Settings", "MainTop", "200"), "200");
    store_.SaveSetting("Settings", "MainLeft", "15");
    EXPECT_EQ(store_.GetSetting("Settings", "MainTop", "200"), "200");
    EXPECT_EQ(store_.GetSetting("Launch7", "Path", "C:\\"), "C:\\");
}

TEST_F(RegistryStoreTest, SavingReplacesAndDeletingRemovesOneValue) {
    store_.SaveSetting("Launch3", "Name", "calc");
    store_.SaveSetting("Launch3", "Path", "calc.exe");
    store_.SaveSetting("Launch3", "Name", "calculator");
    EXPECT_EQ(store_.GetSetting("Launch3", "Name", ""), "calculator");

    store_.DeleteSetting("Launch3", "Name");
    EXPECT_EQ(store_.GetSetting("Launch3", "Name", "Program"), "Program");
    EXPECT_EQ(store_.GetSetting("Launch3", "Path", ""), "calc.exe");

    // Deleting what is not there is harmless.
    store_.DeleteSetting("Launch3", "Name");
    store_.DeleteSetting("Launch9", "Name");
    EXPECT_EQ(store_.GetSetting("Launch9", "Name", "Program"), "Program");
}

TEST_F(RegistryStoreTest, ValuesWrittenByOthersReadAsTheirText) {
    WriteRaw("Settings", "NoTerminator", REG_SZ, "True", 4);
    WriteRaw("Settings", "Number", REG_DWORD, "\x01\x00\x00\x00", 4);
    WriteRaw("Settings", "Empty", REG_SZ, "", 0);
    EXPECT_EQ(store_.GetSetting("Settings", "NoTerminator", "False"), "True");
    EXPECT_EQ(store_.GetSetting("Settings", "Number", "def"), "def");
    EXPECT_EQ(store_.GetSetting("Settings", "Empty", "def"), "");
    // A value of any type is there; a missing value or section is not.
    EXPECT_TRUE(store_.Contains("Settings", "Empty"));
    EXPECT_TRUE(store_.Contains("Settings", "Number"));
    EXPECT_FALSE(store_.Contains("Settings", "Missing"));
    EXPECT_FALSE(store_.Contains("Skin", "Dir"));
}

TEST_F(RegistryStoreTest, ReplacingASectionLeavesExactlyItsEntries) {
    store_.SaveSetting("Settings", "OnTop", "False");
    for (const char* key : {"1", "2", "3", "stray"}) {
        store_.SaveSetting("History", key, "old");
    }
    // Left behind by a run that died while writing.
    WriteRaw("History.new", "9", REG_SZ, "stale", 6);

    const SettingEntry entries[] = {{"1", "new one"}, {"2", "Caf\xC3\xA9"}};
    store_.ReplaceSection("History", entries, SectionPrivacy::OwnerOnly);
    EXPECT_EQ(store_.GetSetting("History", "1", ""), "new one");
    EXPECT_EQ(store_.GetSetting("History", "2", ""), "Caf\xC3\xA9");
    for (const char* key : {"3", "stray", "9"}) {
        EXPECT_EQ(store_.GetSetting("History", key, "gone"), "gone") << key;
    }
    EXPECT_EQ(TypeOf("History", "1"), static_cast<DWORD>(REG_SZ));
    EXPECT_FALSE(KeyExists("History.new"));
    EXPECT_EQ(store_.GetSetting("Settings", "OnTop", ""), "False");

    store_.ReplaceSection("History", {}, SectionPrivacy::OwnerOnly);
    EXPECT_FALSE(KeyExists("History"));
    EXPECT_TRUE(KeyExists("Settings"));
}

} // namespace
} // namespace brindlecot
