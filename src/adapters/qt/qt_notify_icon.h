#pragma once

#include "adapters/qt/qt_notification_areas.h"
#include "console/console.h"
#include "ports/notify_icon.h"

#include <QSystemTrayIcon>

#include <cstdint>
#include <functional>
#include <memory>

namespace brindlecot::qt {

// The notification area through QSystemTrayIcon. The record's hIcon is a
// `const QIcon*` (0: no icon), copied during the call; its window and callback message mean nothing
// here, since clicks come to the callback set with OnActivated. The program
// shows one icon, so the record's id is not used either. The tray icon is
// made when the icon is first added: most desktops put a program's first
// icon in place only then, and a console without one starts sooner.
class QtNotifyIconShell final : public NotifyIconShell {
public:
    // LastError() after an Add where the desktop has no notification area
    // (the system's code for "not supported").
    static constexpr std::uint32_t kErrorNoNotificationArea = 50;
    // LastError() after a Modify or Delete of an icon that is not shown (the
    // system's code for "element not found").
    static constexpr std::uint32_t kErrorIconNotShown = 1168;

    // Which notification area the desktop has now (QtNotificationAreas::
    // Current); tests give their own.
    using AreaCheck = std::function<NotificationArea()>;

    explicit QtNotifyIconShell(AreaCheck currentArea);
    ~QtNotifyIconShell() override;
    QtNotifyIconShell(const QtNotifyIconShell&) = delete;
    QtNotifyIconShell& operator=(const QtNotifyIconShell&) = delete;

    // No layouts to tell apart here: any size serves, and the record's own
    // is the honest one.
    std::uint32_t RecordSize() const override { return sizeof(NotifyIconRecord); }
    bool NotifyIcon(NotifyMessage message, const NotifyIconRecord& record) override;
    std::uint32_t LastError() const override { return lastError_; }

    // Left click, double click and the context-menu request, as the console
    // reads them. An X system tray reports the left button's press (a
    // double-click begins with one); a StatusNotifierItem host reports a
    // finished click, and never a double-click.
    void OnActivated(std::function<void(TrayMouse)> handler);

    // The tray icon while it exists, else null.
    QSystemTrayIcon* TrayIcon() const { return icon_.get(); }

private:
    bool Add(const NotifyIconRecord& record);
    bool Modify(const NotifyIconRecord& record);
    bool Delete();
    bool Fail(std::uint32_t error);
    void Activated(QSystemTrayIcon::ActivationReason reason) const;

    AreaCheck currentArea_;
    NotificationArea area_ = NotificationArea::None; // where the icon was made
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::function<void(TrayMouse)> activated_;
    std::uint32_t lastError_ = 0;
};

} // namespace brindlecot::qt
