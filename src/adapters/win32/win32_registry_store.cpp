#include "adapters/win32/win32_registry_store.h"

#include "adapters/win32/win32_text.h"

#include <windows.h>

#include <climits>

namespace brindlecot::win32 {

namespace {

// An open registry key, closed when it goes.
class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY* Out() { return &key_; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// A REG_SZ ends at its first NUL; a value written by another program may
// lack the terminator altogether.
std::string UpToNul(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

// The value's text in the system code page, or false when there is no
// REG_SZ of that name. The value may grow between the two reads, so a
// read that finds it larger tries again.
bool ReadString(HKEY key, const std::string& name, std::string& out) {
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        DWORD type = 0;
        DWORD size = 0;
        if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
            type != REG_SZ) {
            return false;
        }
        std::string data(size, '\0');
        const LONG status = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(data.data()), &size);
        if (status == ERROR_MORE_DATA) {
            continue;
        }
        if (status != ERROR_SUCCESS || type != REG_SZ) {
            return false;
        }
        data.resize(size);
        out = UpToNul(data);
        return true;
    }
    return false;
}

// Writes the value as a REG_SZ; the system's answer.
LONG WriteString(HKEY key, std::string_view name, std::string_view value) {
    const std::string data = AnsiFromUtf8(value);
    if (data.size() >= static_cast<std::size_t>(UINT_MAX)) {
        return ERROR_INVALID_DATA;
    }
    // The terminator is part of the data, as a REG_SZ requires.
    return RegSetValueExA(key, AnsiFromUtf8(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>(data.size() + 1));
}

// A key's name as the "A" functions gave it, for a call that exists only in
// its wide form.
std::wstring WideKeyName(std::string_view ansi) {
    return WideFromUtf8(Utf8FromAnsi(ansi));
}

// A key made anew under HKEY_CURRENT_USER holding exactly the entries;
// nothing is left behind when any of them cannot be written.
LONG WriteNewKey(const std::string& path, std::span<const SettingEntry> entries) {
    RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    LONG status = ERROR_SUCCESS;
    {
        OpenKey created;
        status =
            RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, created.Out(), nullptr);
        for (auto entry = entries.begin(); status == ERROR_SUCCESS && entry != entries.end();
             ++entry) {
            status = WriteString(created.Get(), entry->key, entry->value);
        }
    }
    if (status != ERROR_SUCCESS) {
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    }
    return status;
}

} // namespace

std::string Win32RegistryStore::SectionPath(std::string_view section) const {
    return AnsiFromUtf8(root_ + "\\" + std::string(section));
}

std::string Win32RegistryStore::GetSetting(std::string_view section, std::string_view key,
                                           std::string_view def) const {
    OpenKey opened;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, KEY_QUERY_VALUE,
                      opened.Out()) != ERROR_SUCCESS) {
        return std::string(def);
    }
    std::string value;
    if (!ReadString(opened.Get(), AnsiFromUtf8(key), value)) {
        return std::string(def);
    }
    return Utf8FromAnsi(value);
}

// A key that cannot be written (access denied, a full registry) leaves the
// stored value as it was; the console decides what the user hears.
StoreWrite Win32RegistryStore::SaveSetting(std::string_view section, std::string_view key,
                                           std::string_view value) {
    OpenKey opened;
    LONG status =
        RegCreateKeyExA(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, opened.Out(), nullptr);
    if (status == ERROR_SUCCESS) {
        status = WriteString(opened.Get(), key, value);
    }
    return Outcome(section, status);
}

StoreWrite Win32RegistryStore::DeleteSetting(std::string_view section, std::string_view key) {
    OpenKey opened;
    LONG status = RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, KEY_SET_VALUE,
                                opened.Out());
    if (status == ERROR_SUCCESS) {
        status = RegDeleteValueA(opened.Get(), AnsiFromUtf8(key).c_str());
    }
    // What is not there is already removed.
    return Outcome(section, status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status);
}

StoreWrite Win32RegistryStore::Outcome(std::string_view section, LONG status) const {
    if (status == ERROR_SUCCESS) {
        return {};
    }
    std::string failure = SystemErrorText(static_cast<DWORD>(status));
    while (!failure.empty() && (failure.back() == '.' || failure.back() == ' ')) {
        failure.pop_back();
    }
    return {
        std::move(failure), "HKEY_CURRENT_USER\\" + root_ + "\\" + std::string(section), {}, {}};
}

// A value of any type counts: the key is there, even if it reads as the
// default.
bool Win32RegistryStore::Contains(std::string_view section, std::string_view key) const {
    OpenKey opened;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, KEY_QUERY_VALUE,
                      opened.Out()) != ERROR_SUCCESS) {
        return false;
    }
    return RegQueryValueExA(opened.Get(), AnsiFromUtf8(key).c_str(), nullptr, nullptr, nullptr,
                            nullptr) == ERROR_SUCCESS;
}

// The registry replaces one value at a time, and its transactions are
// missing under Wine. The entries are therefore written into a key beside
// the section, which then takes the section's place under its name: a
// reader finds the old values, the new ones or, between the last two steps,
// none; never a mix.
StoreWrite Win32RegistryStore::ReplaceSection(std::string_view section,
                                              std::span<const SettingEntry> entries,
                                              SectionPrivacy) {
    const std::string path = SectionPath(section);
    if (entries.empty()) {
        const LONG status = RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
        return Outcome(section, status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status);
    }
    const std::string staged = path + std::string(kStagedSuffix);
    if (const LONG status = WriteNewKey(staged, entries); status != ERROR_SUCCESS) {
        return Outcome(section, status);
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    return Outcome(section, RegRenameKey(HKEY_CURRENT_USER, WideKeyName(staged).c_str(),
                                         WideKeyName(AnsiFromUtf8(section)).c_str()));
}

} // namespace brindlecot::win32
