#pragma once

namespace brindlecot {

// The console's icon in the notification area, as the command executor uses it.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    // Each returns false when the icon already was in that state or the shell
    // refused.
    virtual bool ShowIcon() = 0;
    virtual bool HideIcon() = 0;
};

} // namespace brindlecot
