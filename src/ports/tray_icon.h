#pragma once

#include <cstdint>
#include <string_view>

namespace brindlecot {

// The console's icon in the notification area, as the console uses it.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    // Sets the window that receives the icon's events, the icon, its tip and
    // the message that carries its events; asks nothing of the shell.
    virtual void Initialize(std::uintptr_t hWnd, std::uintptr_t hIcon, std::string_view sTip,
                            std::uint32_t uCallbackMessage) = 0;
    // Each returns false when the icon already was in that state or the shell
    // refused.
    virtual bool ShowIcon() = 0;
    virtual bool HideIcon() = 0;
    // Whether the icon is in the notification area, as far as it knows.
    virtual bool Visible() const = 0;
    // The desktop made its notification area anew (its shell restarted) or
    // made one at last (a panel started after the console): an icon shown
    // before is gone from it, and one it refused may now be added. Either is
    // shown again; an icon hidden on purpose stays hidden.
    virtual bool NotificationAreaCreated() = 0;
};

} // namespace brindlecot
