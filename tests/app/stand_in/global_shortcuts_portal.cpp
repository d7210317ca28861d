// Stands in for the desktop portal's global shortcuts
// (org.freedesktop.portal.GlobalShortcuts, version 1, on
// org.freedesktop.portal.Desktop): each request's answer is a Response
// signal on the request object it names, as the portal's are, and a session
// is an object of its own. Each call is written to standard output as one
// line:
//
//   CreateSession <session handle> [<id> <preferred trigger>]
//   BindShortcuts <session handle> <id> <preferred trigger> <description>
//
// (CreateSession names a shortcut that its "shortcuts" option offers, as
// KDE Plasma 5.27's portal takes them.)
//
// "--refuse" answers every binding with a refusal (response 2). A test
// presses the shortcut by calling Press(id, activation token) on
// /StandIn, interface org.brindlecot.StandIn, which emits Activated.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDateTime>
#include <QList>
#include <QTimer>

#include <cstdio>

namespace {

const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

} // namespace

// Named, not anonymous: D-Bus finds a method's parameter types by name.
namespace stand_in {

struct Shortcut {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const Shortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Shortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace stand_in

Q_DECLARE_METATYPE(stand_in::Shortcut)

namespace {

using stand_in::Shortcut;

void Say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The caller's unique name as the portal writes it into object paths.
QString SenderPart(const QString& sender) {
    QString part = sender.mid(1);
    part.replace(QLatin1Char('.'), QLatin1Char('_'));
    return part;
}

// A session the portal made; closing it is all it does.
class Session final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")

public slots:
    void Close() { deleteLater(); }
};

class Portal final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ Version)

public:
    explicit Portal(bool refuse) : refuse_(refuse) {}
    uint Version() const { return 1; }

public slots:
    QDBusObjectPath CreateSession(const QVariantMap& options) {
        const QString caller = SenderPart(message().service());
        session_ = kPortalPath + QStringLiteral("/session/") + caller + QLatin1Char('/') +
                   options.value(QStringLiteral("session_handle_token")).toString();
        QDBusConnection::sessionBus().registerObject(session_, new Session,
                                                     QDBusConnection::ExportAllSlots);
        QString offered;
        const auto shortcuts = options.value(QStringLiteral("shortcuts")).value<QDBusArgument>();
        for (const Shortcut& shortcut : qdbus_cast<QList<Shortcut>>(shortcuts)) {
            offered += QLatin1Char(' ') + shortcut.id + QLatin1Char(' ') +
                       shortcut.properties.value(QStringLiteral("preferred_trigger")).toString();
        }
        Say(QStringLiteral("CreateSession ") + session_ + offered);
        return Answer(caller, options, 0, {{QStringLiteral("session_handle"), session_}});
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath& session,
                                  const QList<stand_in::Shortcut>& list, const QString&,
                                  const QVariantMap& options) {
        for (const Shortcut& shortcut : list) {
            Say(QStringLiteral("BindShortcuts %1 %2 %3 %4")
                    .arg(session.path(), shortcut.id,
                         shortcut.properties.value(QStringLiteral("preferred_trigger")).toString(),
                         shortcut.properties.value(QStringLiteral("description")).toString()));
        }
        return Answer(SenderPart(message().service()), options, refuse_ ? 2 : 0,
                      {{QStringLiteral("shortcuts"), QVariant::fromValue(list)}});
    }

signals:
    void Activated(const QDBusObjectPath& session, const QString& shortcut, qulonglong timestamp,
                   const QVariantMap& options);

private:
    // The request's object, and its Response once the reply has gone.
    QDBusObjectPath Answer(const QString& caller, const QVariantMap& options, uint response,
                           const QVariantMap& results) {
        const QString request = kPortalPath + QStringLiteral("/request/") + caller +
                                QLatin1Char('/') +
                                options.value(QStringLiteral("handle_token")).toString();
        QTimer::singleShot(0, this, [request, response, results] {
            QDBusMessage signal = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            signal << response << results;
            QDBusConnection::sessionBus().send(signal);
        });
        return QDBusObjectPath(request);
    }

    bool refuse_;
    QString session_;

    friend class Presser;
};

// What the test calls to press the shortcut.
class Presser final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.brindlecot.StandIn")

public:
    explicit Presser(Portal& portal) : portal_(portal) {}

public slots:
    void Press(const QString& id, const QString& token) {
        QVariantMap options;
        if (!token.isEmpty()) {
            options.insert(QStringLiteral("activation_token"), token);
        }
        emit portal_.Activated(QDBusObjectPath(portal_.session_), id,
                               static_cast<qulonglong>(QDateTime::currentMSecsSinceEpoch()),
                               options);
    }

private:
    Portal& portal_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    qDBusRegisterMetaType<Shortcut>();
    qDBusRegisterMetaType<QList<Shortcut>>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    Portal portal(QCoreApplication::arguments().contains(QStringLiteral("--refuse")));
    Presser presser(portal);
    if (!bus.registerObject(kPortalPath, &portal,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                QDBusConnection::ExportAllProperties) ||
        !bus.registerObject(QStringLiteral("/StandIn"), &presser,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "cannot take the portal's name on the session bus\n");
        return 1;
    }
    Say(QStringLiteral("ready"));
    return QCoreApplication::exec();
}

#include "global_shortcuts_portal.moc"
