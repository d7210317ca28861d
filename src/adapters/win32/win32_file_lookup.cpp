/*
 * Checks UTF-8 paths against the file system's attributes, and leaves finding a skin's file to the
 * shared path helper with names taken as given.
 */
#include "adapters/win32/win32_file_lookup.h"

#include "adapters/common/skin_file_path.h"
#include "adapters/win32/win32_text.h"

#include <windows.h>

#include <string>

namespace brindlecot::win32 {

bool Win32FileLookup::IsOrdinaryFile(std::string_view path) const {
    // The system would read such a path only up to its NUL.
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::wstring file = WideFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(file.c_str());
    constexpr DWORD kNotOrdinary =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    // A missing path, a folder, or a hidden or system file is not ordinary.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & kNotOrdinary) == 0;
}

std::string Win32FileLookup::Locate(std::string_view folder, std::string_view name) const {
    return SkinFilePath(folder, name, NameMatching::AsGiven);
}

} // namespace brindlecot::win32
