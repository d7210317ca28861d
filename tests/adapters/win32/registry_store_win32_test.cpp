// The registry store under a root key of its own, deleted afterwards, so
// that the user's real settings are never touched.

#include "adapters/win32/win32_registry_store.h"

#include "console/reported_settings.h"
#include "support/console_fakes.h"

#include <windows.h>

#include <aclapi.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace brindlecot {
namespace {

// Each test gets a fresh random root under HKEY_CURRENT_USER with a store over it, and the whole
// tree is deleted at the end.
class RegistryStoreTest : public ::testing::Test {
protected:
    // root_ is declared before store_, so it is built first and the store receives the finished
    // path.
    RegistryStoreTest() : root_(TestRoot()), store_(root_) {}
    ~RegistryStoreTest() override { RegDeleteTreeA(HKEY_CURRENT_USER, root_.c_str()); }

    // A random number in the name keeps concurrent runs, and roots left by a crashed run, apart.
    static std::string TestRoot() {
        std::random_device random;
        return "Software\\Brindlecot-test-" + std::to_string(random());
    }

    // The value as another program sees it.
    DWORD TypeOf(const std::string& section, const std::string& key) const {
        // RRF_RT_ANY takes a value of any type, and with null data and size pointers only the type
        // is fetched.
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

    // Writes a value behind the store's back with exactly the type and byte count given, to plant
    // values the store itself would not write.
    void WriteRaw(const std::string& section, const std::string& key, DWORD type, const void* data,
                  DWORD size) const {
        HKEY opened = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (root_ + "\\" + section).c_str(), 0, nullptr,
                                  0, KEY_SET_VALUE, nullptr, &opened, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(opened, key.c_str(), 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(opened);
    }

    // Denies everyone the writing of values and subkeys in a section's key,
    // as an administrator's policy might.
    void DenyWrites(const std::string& section) const {
        HKEY opened = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, (root_ + "\\" + section).c_str(), 0, nullptr,
                                  0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
                  ERROR_SUCCESS);
        SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
        PSID everyone = nullptr;
        ASSERT_TRUE(AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0,
                                             &everyone));
        // The new list replaces the key's whole access list, since no old list is passed in:
        // everyone is refused setting values and making subkeys and granted only reading.
        EXPLICIT_ACCESSA entries[2] = {};
        entries[0].grfAccessPermissions = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
        entries[0].grfAccessMode = DENY_ACCESS;
        entries[1].grfAccessPermissions = KEY_READ;
        entries[1].grfAccessMode = GRANT_ACCESS;
        for (EXPLICIT_ACCESSA& entry : entries) {
            entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
            entry.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
            entry.Trustee.ptstrName = static_cast<LPSTR>(everyone);
        }
        PACL acl = nullptr;
        ASSERT_EQ(SetEntriesInAclA(2, entries, nullptr, &acl), ERROR_SUCCESS);
        ASSERT_EQ(SetSecurityInfo(opened, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr,
                                  nullptr, acl, nullptr),
                  ERROR_SUCCESS);
        // The list and the identifier are needed only until SetSecurityInfo has applied them.
        LocalFree(acl);
        FreeSid(everyone);
        RegCloseKey(opened);
    }

    std::string root_;
    win32::Win32RegistryStore store_;
};

// The store tells what failed and where; the console says it once and keeps
// the value while it runs.
TEST_F(RegistryStoreTest, AKeyThatRefusesWritesIsReportedOnce) {
    // The key must exist, holding 12, before it can be locked.
    ASSERT_TRUE(store_.SaveSetting("Settings", "MainLeft", "12").Written());
    DenyWrites("Settings");

    const StoreWrite write = store_.SaveSetting("Settings", "MainLeft", "300");
    EXPECT_FALSE(write.Written());
    // The place names the full key, root key included; deleting is refused too.
    EXPECT_EQ(write.place, "HKEY_CURRENT_USER\\" + root_ + "\\Settings");
    EXPECT_NE(write.failure, "");
    EXPECT_FALSE(store_.DeleteSetting("Settings", "MainLeft").Written());
    // Reading is still allowed, so the old value is what the registry keeps.
    EXPECT_EQ(store_.GetSetting("Settings", "MainLeft", ""), "12");

    test::FakeMessageBoxes messages;
    ReportedSettings settings(store_, messages);
    // Two refused saves in a row give a single message.
    settings.SaveSetting("Settings", "MainLeft", "300");
    settings.SaveSetting("Settings", "OnTop", "False");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Could not save the settings to " + write.place + ": " +
                                          write.failure +
                                          ". The console keeps your changes while it runs and "
                                          "saves them as soon as it can.");
    // The wrapper answers with the value it kept in memory, while the registry still has the old
    // one.
    EXPECT_EQ(settings.GetSetting("Settings", "MainLeft", ""), "300");
    EXPECT_EQ(store_.GetSetting("Settings", "MainLeft", ""), "12");
}

// Values cover an empty string, a quoted path with arguments, non-ASCII UTF-8 and 5000 characters,
// and every one is stored as REG_SZ.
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
    // An existing section does not hide the default for a key it lacks.
    EXPECT_EQ(store_.GetSetting("Settings", "MainTop", "200"), "200");
    EXPECT_EQ(store_.GetSetting("Launch7", "Path", "C:\\"), "C:\\");
}

TEST_F(RegistryStoreTest, SavingReplacesAndDeletingRemovesOneValue) {
    store_.SaveSetting("Launch3", "Name", "calc");
    store_.SaveSetting("Launch3", "Path", "calc.exe");
    store_.SaveSetting("Launch3", "Name", "calculator");
    EXPECT_EQ(store_.GetSetting("Launch3", "Name", ""), "calculator");

    // Deleting one value leaves its neighbour in the section.
    store_.DeleteSetting("Launch3", "Name");
    EXPECT_EQ(store_.GetSetting("Launch3", "Name", "Program"), "Program");
    EXPECT_EQ(store_.GetSetting("Launch3", "Path", ""), "calc.exe");

    // Deleting what is not there is harmless.
    store_.DeleteSetting("Launch3", "Name");
    // Launch9 was never written; deleting in a missing section must not make the value appear.
    store_.DeleteSetting("Launch9", "Name");
    EXPECT_EQ(store_.GetSetting("Launch9", "Name", "Program"), "Program");
}

TEST_F(RegistryStoreTest, ValuesWrittenByOthersReadAsTheirText) {
    // Four bytes with no terminating NUL, as another program may write them.
    WriteRaw("Settings", "NoTerminator", REG_SZ, "True", 4);
    WriteRaw("Settings", "Number", REG_DWORD, "\x01\x00\x00\x00", 4);
    WriteRaw("Settings", "Empty", REG_SZ, "", 0);
    EXPECT_EQ(store_.GetSetting("Settings", "NoTerminator", "False"), "True");
    // A DWORD is not text, so reading it gives the default.
    EXPECT_EQ(store_.GetSetting("Settings", "Number", "def"), "def");
    // A zero-byte string is present and reads as empty, not as the default.
    EXPECT_EQ(store_.GetSetting("Settings", "Empty", "def"), "");
    // A value of any type is there; a missing value or section is not.
    EXPECT_TRUE(store_.Contains("Settings", "Empty"));
    EXPECT_TRUE(store_.Contains("Settings", "Number"));
    EXPECT_FALSE(store_.Contains("Settings", "Missing"));
    EXPECT_FALSE(store_.Contains("Skin", "Dir"));
}

// Stale entries, a stray key and a leftover History.new key must all be gone after the
// replacement, with other sections untouched.
TEST_F(RegistryStoreTest, ReplacingASectionLeavesExactlyItsEntries) {
    store_.SaveSetting("Settings", "OnTop", "False");
    for (const char* key : {"1", "2", "3", "stray"}) {
        store_.SaveSetting("History", key, "old");
    }
    // Left behind by a run that died while writing.
    WriteRaw("History.new", "9", REG_SZ, "stale", 6);

    // Only keys 1 and 2 are to remain, 1 with new text and 2 in non-ASCII UTF-8.
    const SettingEntry entries[] = {{"1", "new one"}, {"2", "Caf\xC3\xA9"}};
    EXPECT_TRUE(store_.ReplaceSection("History", entries, SectionPrivacy::OwnerOnly).Written());
    EXPECT_EQ(store_.GetSetting("History", "1", ""), "new one");
    EXPECT_EQ(store_.GetSetting("History", "2", ""), "Caf\xC3\xA9");
    for (const char* key : {"3", "stray", "9"}) {
        EXPECT_EQ(store_.GetSetting("History", key, "gone"), "gone") << key;
    }
    EXPECT_EQ(TypeOf("History", "1"), static_cast<DWORD>(REG_SZ));
    // The leftover History.new key must not survive the replacement.
    EXPECT_FALSE(KeyExists("History.new"));
    EXPECT_EQ(store_.GetSetting("Settings", "OnTop", ""), "False");

    // Replacing with no entries removes the section's key altogether and leaves other sections
    // alone.
    EXPECT_TRUE(store_.ReplaceSection("History", {}, SectionPrivacy::OwnerOnly).Written());
    EXPECT_FALSE(KeyExists("History"));
    EXPECT_TRUE(KeyExists("Settings"));
}

} // namespace
} // namespace brindlecot
