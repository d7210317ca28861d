#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <functional>

struct xcb_connection_t;

namespace brindlecot::qt {

// The kinds of notification area a desktop may offer the program's icon.
// Qt's tray icon takes the first that is there when the icon is first made.
enum class NotificationArea {
    None,
    // A StatusNotifierItem host: a watcher on the session bus
    // (org.kde.StatusNotifierWatcher) with a host registered.
    StatusNotifier,
    // An X system tray: the owner of the selection _NET_SYSTEM_TRAY_S<screen>.
    SystemTray,
};

// The desktop's notification areas: which one is there now, and news of one
// that appears (a panel that starts after the program, or starts again).
// Nothing is asked of the bus or the X server before the first question, so
// that a program that hides a missing bus while it starts asks in that time.
class QtNotificationAreas final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    QtNotificationAreas();
    ~QtNotificationAreas() override;
    QtNotificationAreas(const QtNotificationAreas&) = delete;
    QtNotificationAreas& operator=(const QtNotificationAreas&) = delete;

    NotificationArea Current();
    // Called from the event loop whenever a tray takes the selection, a
    // watcher appears on the bus or a host registers with it; from the first
    // Current() on.
    void OnAppeared(std::function<void()> handler);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private slots:
    void Appeared();

private:
    void StartWatching();
    void WatchTheBus();
    void WatchTheXServer();
    bool HostRegistered() const;
    bool SystemTrayOwned() const;

    bool watching_ = false;
    bool busConnected_ = false;
    xcb_connection_t* x_ = nullptr; // none off X11
    std::uint32_t trayAtom_ = 0;    // _NET_SYSTEM_TRAY_S<screen>
    std::uint32_t managerAtom_ = 0; // MANAGER, what a new selection owner announces
    std::function<void()> appeared_;
};

} // namespace brindlecot::qt
