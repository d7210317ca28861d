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
    const std::string data = AnsiFromUtf8(value);
    if (data.size() >= static_cast<std::size_t>(UINT_MAX)) {
        return;
    }
    // The terminator is part of the data, as a REG_SZ requires.
    RegSetValueExA(opened.Get(), AnsiFromUtf8(key).c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(data.c_str()),
                   static_cast<DWORD>(data.size() + 1));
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

} // namespace brindlecot::win32
