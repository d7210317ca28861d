#pragma once

#include <windows.h>

#include <objidl.h>
#include <shlguid.h>
#include <shobjidl.h>

#include <string>

namespace brindlecot::test {

// A program of the build as this process names it: the build gives its
// path as the build machine does, which under Wine lies on the current
// drive.
inline std::wstring FullPathOf(const char* builtProgram) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, builtProgram, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, builtProgram, -1, wide.data(), size);
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
    return full;
}

// Makes a shortcut (.lnk) at `link` that starts `target` with `arguments`,
// through the shell's IShellLink as installers make them; false when it
// could not. The calling thread must have joined a COM apartment.
inline bool MakeShortcut(const std::wstring& link, const std::wstring& target,
                         const std::wstring& arguments) {
    IShellLinkW* shellLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shellLink)))) {
        return false;
    }
    IPersistFile* file = nullptr;
    const bool saved =
        SUCCEEDED(shellLink->SetPath(target.c_str())) &&
        SUCCEEDED(shellLink->SetArguments(arguments.c_str())) &&
        SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Save(link.c_str(), TRUE));
    if (file != nullptr) {
        file->Release();
    }
    shellLink->Release();
    return saved;
}

} // namespace brindlecot::test
