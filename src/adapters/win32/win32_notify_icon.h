#pragma once

#include "ports/notify_icon.h"

#include <cstdint>

namespace brindlecot::win32 {

// The notification area through Shell_NotifyIconA, with the record in its
// first layout (NOTIFYICONDATAA_V1_SIZE: 88 bytes for 32-bit programs, 104
// for 64-bit ones).
class Win32NotifyIconShell final : public NotifyIconShell {
public:
    std::uint32_t RecordSize() const override;
    bool NotifyIcon(NotifyMessage message, const NotifyIconRecord& record) override;
    // GetLastError as it was right after the last refused call.
    std::uint32_t LastError() const override { return lastError_; }

private:
    std::uint32_t lastError_ = 0;
};

} // namespace brindlecot::win32
