#include "adapters/win32/win32_registry_store.h"

#include "adapters/win32/win32_text.h"

#include <windows.h>

#include <algorithm>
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

// Writes the value as a REG_SZ; false when the system refuses it.
bool WriteString(HKEY key, std::string_view name, std::string_view value) {
    const std::string data = AnsiFromUtf8(value);
    if (data.size() >= static_cast<std::size_t>(UINT_MAX)) {
        return false;
    }
    // The terminator is part of the data, as a REG_SZ requires.
    return RegSetValueExA(key, AnsiFromUtf8(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(data.c_str()),
                          static_cast<DWORD>(data.size() + 1)) == ERROR_SUCCESS;
}

// A key's name as the "A" functions gave it, for a call that exists only in
// its wide form.
std::wstring WideKeyName(std::string_view ansi) {
    return WideFromUtf8(Utf8FromAnsi(ansi));
}

// A key made anew under HKEY_CURRENT_USER holding exactly the entries;
// false, with nothing left behind, when any of them cannot be written.
bool WriteNewKey(const std::string& path, std::span<const SettingEntry> entries) {
    RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    bool written = false;
    {
        OpenKey created;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, created.Out(), nullptr) == ERROR_SUCCESS) {
            written = std::ranges::all_of(entries, [&](const SettingEntry& entry) {
                return WriteString(created.Get(), entry.key, entry.value);
            });
        }
    }
    if (!written) {
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    }
    return written;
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

// Nothing in the store is worth stopping the console for: a value that
// cannot be written is lost, as it would be without a store.
void Win32RegistryStore::SaveSetting(std::string_view section, std::string_view key,
                                     std::string_view value) {
    OpenKey opened;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, opened.Out(),
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    WriteString(opened.Get(), key, value);
}

void Win32RegistryStore::DeleteSetting(std::string_view section, std::string_view key) {
    OpenKey opened;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SectionPath(section).c_str(), 0, KEY_SET_VALUE,
                      opened.Out()) != ERROR_SUCCESS) {
        return;
    }
    RegDeleteValueA(opened.Get(), AnsiFromUtf8(key).c_str());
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
void Win32RegistryStore::ReplaceSection(std::string_view section,
                                        std::span<const SettingEntry> entries, SectionPrivacy) {
    const std::string path = SectionPath(section);
    if (entries.empty()) {
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
        return;
    }
    const std::string staged = path + std::string(kStagedSuffix);
    if (!WriteNewKey(staged, entries)) {
        return;
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    RegRenameKey(HKEY_CURRENT_USER, WideKeyName(staged).c_str(),
                 WideKeyName(AnsiFromUtf8(section)).c_str());
}

} // namespace brindlecot::win32
