#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace brindlecot {

// Which fields of a NotifyIconRecord the shell should take.
inline constexpr std::uint32_t kNifMessage = 1;
inline constexpr std::uint32_t kNifIcon = 2;
inline constexpr std::uint32_t kNifTip = 4;
inline constexpr std::uint32_t kNifAll = kNifMessage | kNifIcon | kNifTip;

inline constexpr std::size_t kNotifyTipSize = 64; // the tip's bytes, its NUL included

// One notification-area icon in the first (oldest) layout of the shell's icon
// record, so that every desktop understands it.
struct NotifyIconRecord {
    // The record size the shell expects for this layout. It differs between
    // 32-bit and 64-bit programs, so the shell port supplies it.
    std::uint32_t cbSize = 0;
    std::uintptr_t hWnd = 0; // receives the callback messages
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    std::uintptr_t hIcon = 0;
    // UTF-8, NUL-terminated. The adapter converts it to the system code page,
    // which never takes more bytes than UTF-8 does.
    std::array<char, kNotifyTipSize> szTip{};

    friend bool operator==(const NotifyIconRecord&, const NotifyIconRecord&) = default;
};

enum class NotifyMessage : std::uint32_t { Add = 0, Modify = 1, Delete = 2 };

// The shell's notification area.
class NotifyIconShell {
public:
    virtual ~NotifyIconShell() = default;

    // The value for NotifyIconRecord::cbSize.
    virtual std::uint32_t RecordSize() const = 0;
    // Adds, changes or removes the icon the record names; false when the
    // shell refused. Never changes the record.
    virtual bool NotifyIcon(NotifyMessage message, const NotifyIconRecord& record) = 0;
    // The system's error code for the last refused call.
    virtual std::uint32_t LastError() const = 0;
};

} // namespace brindlecot
