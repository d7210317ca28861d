/*
 * Fills an ANSI NOTIFYICONDATAA from the core's record and passes it to Shell_NotifyIconA, keeping
 * the error code of a refused call for LastError.
 */
#include "adapters/win32/win32_notify_icon.h"

#include "adapters/win32/win32_text.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace brindlecot::win32 {

// NotifyIcon copies record.cbSize unchanged, so this is the size callers put there to pick the
// first layout.
std::uint32_t Win32NotifyIconShell::RecordSize() const {
    return NOTIFYICONDATAA_V1_SIZE;
}

bool Win32NotifyIconShell::NotifyIcon(NotifyMessage message, const NotifyIconRecord& record) {
    // Zeroed first, so fields the record lacks stay empty and szTip stays terminated.
    NOTIFYICONDATAA data{};
    data.cbSize = record.cbSize;
    data.hWnd = reinterpret_cast<HWND>(record.hWnd);
    data.uID = record.uID;
    data.uFlags = record.uFlags;
    data.uCallbackMessage = record.uCallbackMessage;
    data.hIcon = reinterpret_cast<HICON>(record.hIcon);
    // The tip ends at its first NUL, or at the array's end when it has none.
    const std::string_view tip(record.szTip.data(),
                               std::find(record.szTip.begin(), record.szTip.end(), '\0') -
                                   record.szTip.begin());
    // The system code page never takes more bytes than UTF-8; the cut only
    // guards the terminator.
    const std::string ansiTip = AnsiFromUtf8(tip);
    std::copy_n(ansiTip.begin(), std::min(ansiTip.size(), sizeof data.szTip - 1), data.szTip);
    if (!Shell_NotifyIconA(static_cast<DWORD>(message), &data)) {
        lastError_ = GetLastError();
        return false;
    }
    return true;
}

} // namespace brindlecot::win32
