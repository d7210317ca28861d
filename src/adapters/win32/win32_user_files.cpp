/*
 * Finds the program's folder in the user's roaming application data, and copies a file to a path
 * that must not exist yet. CopyToNewFile first creates any missing folders on the target path,
 * then copies. Both methods return an empty string on failure or success as shown: Folder on
 * failure, CopyToNewFile on success, which otherwise returns the system's error text.
 */
#include "adapters/win32/win32_user_files.h"

#include "adapters/win32/win32_text.h"
#include "ports/settings_store.h"

#include <windows.h>

#include <shlobj.h>

namespace brindlecot::win32 {

std::string Win32UserFiles::Folder() const {
    wchar_t appData[MAX_PATH] = {};
    // Gives an empty path when the shell cannot provide the folder.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData))) {
        return {};
    }
    return Utf8FromWide(appData) + "\\" + std::string(kApplicationName);
}

std::string Win32UserFiles::CopyToNewFile(std::string_view from, std::string_view to) {
    const std::wstring source = WideFromUtf8(from);
    const std::wstring target = WideFromUtf8(to);
    const auto separator = target.find_last_of(L"\\/");
    if (separator != std::wstring::npos) {
        const std::wstring folder = target.substr(0, separator);
        const int made = SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
        // A folder that already exists is not a failure.
        if (made != ERROR_SUCCESS && made != ERROR_ALREADY_EXISTS) {
            return SystemErrorText(static_cast<DWORD>(made));
        }
    }
    if (!CopyFileW(source.c_str(), target.c_str(), TRUE)) {
        return SystemErrorText(GetLastError());
    }
    return {};
}

} // namespace brindlecot::win32
