/*
 * Adapts the core's registry port to the ANSI registry functions. Key paths and value names go
 * from UTF-8 to the ANSI code page, opened keys travel to the core as opaque RegistryKey values,
 * and text values are rewritten as UTF-8 in the caller's buffer when the ANSI code page is not
 * UTF-8. Failures reach the core as the system's own status codes.
 */
#include "adapters/win32/win32_registry.h"

#include "adapters/win32/win32_text.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace brindlecot::win32 {
namespace {

// The predefined keys are sign-extended handles on 64-bit systems: named,
// never cast from their numbers.
HKEY RootKey(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::ClassesRoot:
        return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser:
        return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine:
        return HKEY_LOCAL_MACHINE;
    }
    // Reached only for a value outside the three enumerators; the null handle then goes to
    // RegOpenKeyExA.
    return nullptr;
}

HKEY Handle(RegistryKey key) {
    return reinterpret_cast<HKEY>(key);
}

bool IsText(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// Text arrives in the ANSI code page; the core reads UTF-8. A text that
// grows past the buffer in UTF-8 does not fit, as a longer value would not.
RegistryQueryResult TextToUtf8(std::span<std::uint8_t> buffer, RegistryQueryResult result) {
    // Only the bytes the query reported are converted, not the whole buffer.
    const std::string ansi(reinterpret_cast<const char*>(buffer.data()), result.size);
    const std::string utf8 = Utf8FromAnsi(ansi);
    // Example: a 10-byte buffer whose ANSI text becomes 12 bytes of UTF-8 reports
    // kRegistryMoreData with size 0, as a value too long for the buffer would.
    if (utf8.size() > buffer.size()) {
        return {kRegistryMoreData, result.type, 0};
    }
    // Zeroing first clears any ANSI bytes the UTF-8 text does not overwrite.
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
    std::copy(utf8.begin(), utf8.end(), buffer.begin());
    result.size = static_cast<std::uint32_t>(utf8.size());
    return result;
}

} // namespace

RegistryOpenResult Win32Registry::OpenKey(RegistryRoot root, std::string_view keyPath,
                                          std::uint32_t access) {
    HKEY key = nullptr;
    const LSTATUS status =
        RegOpenKeyExA(RootKey(root), AnsiFromUtf8(keyPath).c_str(), 0, access, &key);
    // The system's status goes back unchanged with no key, so the caller has nothing to close.
    if (status != ERROR_SUCCESS) {
        return {static_cast<std::uint32_t>(status), 0};
    }
    return {kRegistrySuccess, reinterpret_cast<RegistryKey>(key)};
}

RegistryQueryResult Win32Registry::QueryValue(RegistryKey key, std::string_view valueName,
                                              std::span<std::uint8_t> buffer) {
    DWORD type = 0;
    // On success size becomes the number of bytes written, which the result carries.
    auto size = static_cast<DWORD>(buffer.size());
    const LSTATUS status = RegQueryValueExA(Handle(key), AnsiFromUtf8(valueName).c_str(), nullptr,
                                            &type, buffer.data(), &size);
    if (status != ERROR_SUCCESS) {
        return {static_cast<std::uint32_t>(status), 0, 0};
    }
    const RegistryQueryResult result{kRegistrySuccess, type, size};
    // Under a UTF-8 ANSI code page the bytes are already UTF-8 and are returned as read.
    if (IsText(type) && !AnsiIsUtf8()) {
        return TextToUtf8(buffer, result);
    }
    return result;
}

void Win32Registry::CloseKey(RegistryKey key) {
    RegCloseKey(Handle(key));
}

} // namespace brindlecot::win32
