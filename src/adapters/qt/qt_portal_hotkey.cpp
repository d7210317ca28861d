#include "adapters/qt/qt_portal_hotkey.h"

#include "adapters/common/shortcut_trigger.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QList>

#include <utility>

namespace brindlecot::qt {
namespace {

// A shortcut as the portal's methods take it: its id and its properties.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace
} // namespace brindlecot::qt

Q_DECLARE_METATYPE(brindlecot::qt::PortalShortcut)

namespace brindlecot::qt {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kShortcutId = QStringLiteral("summon");
const QString kSessionRequestToken = QStringLiteral("brindlecot_session");
const QString kBindRequestToken = QStringLiteral("brindlecot_bind");
// The session's own: KDE Plasma names the shortcut's group after it in its
// settings.
const QString kSessionToken = QStringLiteral("brindlecot");

// The portal names a request's object after the caller's unique name on the
// bus and the token the caller chose, so that the caller can listen to it
// before it asks.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

// The console's one shortcut, with the key it would like.
QList<PortalShortcut> ShortcutsFor(const QString& trigger) {
    return {{kShortcutId,
             {{QStringLiteral("description"),
               QStringLiteral("Bring Brindlecot forward, or send it away")},
              {QStringLiteral("preferred_trigger"), trigger}}}};
}

} // namespace

QtPortalHotkey::QtPortalHotkey(std::function<void(const Activation&)> onPressed,
                               std::function<void(HotkeyRegistration)> onAnswer)
    : onPressed_(std::move(onPressed)), onAnswer_(std::move(onAnswer)) {}

HotkeyRegistration QtPortalHotkey::Register(const Hotkey& hotkey) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return HotkeyRegistration::Unsupported;
    }
    qDBusRegisterMetaType<PortalShortcut>();
    qDBusRegisterMetaType<QList<PortalShortcut>>();
    // QtDBus finds a slot's parameter types by their names, which Qt knows
    // only once each type is registered; the bus may not have done so yet.
    qRegisterMetaType<QDBusObjectPath>();
    trigger_ = QString::fromStdString(ShortcutTrigger(hotkey));
    // Signals are taken from any sender: naming the portal's service would
    // make Qt look its owner up, waiting for the bus.
    bus.connect({}, kPath, kInterface, QStringLiteral("Activated"), this,
                SLOT(Activated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    // KDE Plasma 5.27's portal binds only the shortcuts a session is made
    // with (its BindShortcuts opens its settings); other portals ignore them
    // there.
    Ask(QStringLiteral("CreateSession"),
        {QVariantMap{{QStringLiteral("handle_token"), kSessionRequestToken},
                     {QStringLiteral("session_handle_token"), kSessionToken},
                     {QStringLiteral("shortcuts"), QVariant::fromValue(ShortcutsFor(trigger_))}}},
        kSessionRequestToken, SLOT(SessionCreated(uint, QVariantMap)));
    return HotkeyRegistration::Pending;
}

void QtPortalHotkey::Ask(const QString& method, const QVariantList& arguments, const QString& token,
                         const char* slot) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect({}, RequestPath(bus, token), QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), this, slot);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    auto* reply = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(reply, &QDBusPendingCallWatcher::finished, this, [this, reply] {
        reply->deleteLater();
        // No portal, or one without global shortcuts.
        if (reply->isError()) {
            Answer(HotkeyRegistration::Unsupported);
        }
    });
}

void QtPortalHotkey::SessionCreated(uint response, const QVariantMap& results) {
    const QVariant session = results.value(QStringLiteral("session_handle"));
    session_ = session.canConvert<QDBusObjectPath>() ? session.value<QDBusObjectPath>().path()
                                                     : session.toString();
    if (response != 0 || session_.isEmpty()) {
        Answer(HotkeyRegistration::Taken);
        return;
    }
    Ask(QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(session_)),
         QVariant::fromValue(ShortcutsFor(trigger_)), QString(),
         QVariantMap{{QStringLiteral("handle_token"), kBindRequestToken}}},
        kBindRequestToken, SLOT(ShortcutBound(uint, QVariantMap)));
}

// The user may have given the shortcut another key, or none for now: a
// binding the portal made is the portal's to keep.
void QtPortalHotkey::ShortcutBound(uint response, const QVariantMap&) {
    Answer(response == 0 ? HotkeyRegistration::Registered : HotkeyRegistration::Taken);
}

void QtPortalHotkey::Activated(const QDBusObjectPath& session, const QString& shortcut, qulonglong,
                               const QVariantMap& options) {
    if (session.path() != session_ || shortcut != kShortcutId) {
        return;
    }
    const QString token = options.value(QStringLiteral("activation_token")).toString();
    onPressed_({Activation::Source::User, 0, token.toStdString()});
}

void QtPortalHotkey::Answer(HotkeyRegistration registration) {
    if (!answered_) {
        answered_ = true;
        onAnswer_(registration);
    }
}

} // namespace brindlecot::qt
