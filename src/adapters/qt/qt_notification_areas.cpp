/*
 * Tells which notification area the desktop offers and reports new ones through one handler.
 * Current starts watching on its first call. It then asks the session bus whether the
 * StatusNotifierWatcher has a host registered and, failing that, asks the X server whether anyone
 * owns this screen's tray selection. Watching means a bus service watcher, the watcher's
 * host-registered signal, and a native event filter that picks out the MANAGER client message
 * announcing a new tray owner; all three end in Appeared, which calls the stored handler.
 */
#include "adapters/qt/qt_notification_areas.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace brindlecot::qt {
namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
// A watcher that hangs must not hang the console.
constexpr int kBusTimeoutMs = 1000;

// XCB hands back replies allocated with malloc, to be released with free; this deleter lets
// unique_ptr do that.
struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeDeleter>;

// Asks the server for the atom of name, creating it if missing since only_if_exists is 0; a failed
// request yields XCB_ATOM_NONE.
xcb_atom_t Intern(xcb_connection_t* x, const std::string& name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The screen the display names ("host:display.screen"), as the tray's
// selection is per screen.
int DefaultScreen() {
    int screen = 0;
    int display = 0;
    char* host = nullptr;
    // With no display name, xcb_parse_display reads DISPLAY; ":0.1" yields screen 1, while a
    // missing or unparsable value leaves screen 0.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) {
        screen = 0;
    }
    // The host string is allocated by the parser and is not needed here.
    std::free(host);
    return screen;
}

} // namespace

QtNotificationAreas::QtNotificationAreas() = default;

QtNotificationAreas::~QtNotificationAreas() {
    // The filter is only installed once x_ is set, so only then is it removed.
    if (x_ != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

NotificationArea QtNotificationAreas::Current() {
    StartWatching();
    if (HostRegistered()) {
        return NotificationArea::StatusNotifier;
    }
    return SystemTrayOwned() ? NotificationArea::SystemTray : NotificationArea::None;
}

void QtNotificationAreas::OnAppeared(std::function<void()> handler) {
    appeared_ = std::move(handler);
}

void QtNotificationAreas::StartWatching() {
    if (watching_) {
        return;
    }
    watching_ = true;
    WatchTheBus();
    WatchTheXServer();
}

// A host registers after its watcher has appeared; either may come first.
void QtNotificationAreas::WatchTheBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Remembered so that HostRegistered makes no call on a bus that is not there.
    busConnected_ = bus.isConnected();
    if (!busConnected_) {
        return;
    }
    auto* watcher = new QDBusServiceWatcher(kWatcherService, bus,
                                            QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &QtNotificationAreas::Appeared);
    // With an empty service name the signal is taken from any sender on that path and interface.
    bus.connect(QString(), kWatcherPath, kWatcherService,
                QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(Appeared()));
}

// A tray that takes the selection tells every client on the root window,
// which Qt already listens to.
void QtNotificationAreas::WatchTheXServer() {
    auto* application = qGuiApp != nullptr
                            ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                            : nullptr;
    if (application == nullptr || application->connection() == nullptr) {
        return;
    }
    x_ = application->connection();
    // For screen 0 this is the atom _NET_SYSTEM_TRAY_S0.
    trayAtom_ = Intern(x_, "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen()));
    managerAtom_ = Intern(x_, "MANAGER");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool QtNotificationAreas::HostRegistered() const {
    if (!busConnected_) {
        return false;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcherService, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    get << kWatcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    // Blocks for at most kBusTimeoutMs; a timeout or an error reply counts as no host.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, kBusTimeoutMs);
    // Properties.Get answers with the value wrapped in a variant, so it is unwrapped before
    // toBool.
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
           reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

bool QtNotificationAreas::SystemTrayOwned() const {
    if (x_ == nullptr || trayAtom_ == XCB_ATOM_NONE) {
        return false;
    }
    const ReplyPtr<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(x_, xcb_get_selection_owner(x_, trayAtom_), nullptr));
    // XCB_NONE means no client holds the selection, so no tray runs on this screen.
    return reply && reply->owner != XCB_NONE;
}

bool QtNotificationAreas::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks an event sent by another client, as the MANAGER
    // announcement is, so it is masked off first.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    // A MANAGER message carries the selection's atom in its second data word; announcements for
    // other selections are ignored.
    if (client->type == managerAtom_ && client->format == 32 &&
        client->data.data32[1] == trayAtom_) {
        // Not from inside Qt's event handling: the handler makes windows.
        QMetaObject::invokeMethod(this, &QtNotificationAreas::Appeared, Qt::QueuedConnection);
    }
    // Always false, so Qt still handles every event itself.
    return false;
}

void QtNotificationAreas::Appeared() {
    if (appeared_) {
        appeared_();
    }
}

} // namespace brindlecot::qt
