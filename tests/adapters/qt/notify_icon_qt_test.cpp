/*
 * Exercises the Qt notification-area shell in two ways: directly through NotifyIcon with Add,
 * Modify and Delete records, and through the core's CSystrayIcon, which drives the shell as the
 * console does. Each shell gets an AreaCheck that says which notification area is present. Most
 * tests pass a fixed one from Area, so results do not depend on the machine's desktop; one reads
 * the real areas with the session bus turned off. Icons are passed as handles that hold a QIcon's
 * address, and cache keys show which picture the shell displays. Activation signals emitted on the
 * shell's QSystemTrayIcon are checked against the TrayMouse events the shell reports.
 */
#include "adapters/qt/qt_notify_icon.h"
#include "controls/systray_icon.h"

#include <QIcon>
#include <QPixmap>
#include <QTest>

#include <cstdint>
#include <optional>

using brindlecot::CSystrayIcon;
using brindlecot::kNifTip;
using brindlecot::NotifyIconRecord;
using brindlecot::NotifyMessage;
using brindlecot::TrayMouse;
using brindlecot::qt::NotificationArea;
using brindlecot::qt::QtNotificationAreas;
using brindlecot::qt::QtNotifyIconShell;

Q_DECLARE_METATYPE(QSystemTrayIcon::ActivationReason)
Q_DECLARE_METATYPE(std::optional<TrayMouse>)
Q_DECLARE_METATYPE(NotificationArea)

namespace {

// A 16 by 16 icon of one colour, so that icons of different colours have different cache keys.
QIcon Filled(Qt::GlobalColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The handle is the QIcon's address, so the icon must stay alive while a shell may use the handle;
// each test keeps it as a local for its whole run.
std::uintptr_t Handle(const QIcon& icon) {
    return reinterpret_cast<std::uintptr_t>(&icon);
}

// An AreaCheck that always reports the given area, whatever the desktop has.
QtNotifyIconShell::AreaCheck Area(NotificationArea area) {
    return [area] { return area; };
}

} // namespace

class QtNotifyIconTest : public QObject {
    Q_OBJECT

private slots:
    void withoutANotificationAreaAddFailsWithItsCode();
    void theOffscreenDesktopHasNoNotificationArea();
    void theIconFollowsAddModifyAndDelete();
    void onlyAShownIconCanChange();
    void activationsReachTheCallback_data();
    void activationsReachTheCallback();
};

void QtNotifyIconTest::withoutANotificationAreaAddFailsWithItsCode() {
    QtNotifyIconShell shell(Area(NotificationArea::None));
    const QIcon icon = Filled(Qt::red);
    CSystrayIcon tray(shell);
    std::uint32_t reported = 0;
    tray.OnNIError([&reported](std::uint32_t error) { reported = error; });
    tray.Initialize(0, Handle(icon), "Brindlecot", 512);

    // Showing fails. The same code reaches both the error callback and LastError, and no
    // QSystemTrayIcon is made.
    QVERIFY(!tray.ShowIcon());

    QCOMPARE(reported, QtNotifyIconShell::kErrorNoNotificationArea);
    QCOMPARE(shell.LastError(), QtNotifyIconShell::kErrorNoNotificationArea);
    QVERIFY(shell.TrayIcon() == nullptr);
}

// No X server and no session bus: no area, and nothing to wait for.
void QtNotifyIconTest::theOffscreenDesktopHasNoNotificationArea() {
    // Set before QtNotificationAreas is made, so that it finds no session bus. The variable stays
    // set for the rest of the process; the other tests are unaffected because each passes a fixed
    // area.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    QtNotificationAreas areas;
    QtNotifyIconShell shell([&areas] { return areas.Current(); });
    QVERIFY(!shell.NotifyIcon(NotifyMessage::Add, NotifyIconRecord{}));
    QCOMPARE(shell.LastError(), QtNotifyIconShell::kErrorNoNotificationArea);
}

// Through the core's tray icon, which is how the console uses the shell.
void QtNotifyIconTest::theIconFollowsAddModifyAndDelete() {
    QtNotifyIconShell shell(Area(NotificationArea::SystemTray));
    const QIcon red = Filled(Qt::red);
    const QIcon blue = Filled(Qt::blue);
    {
        // The tray lives only inside these braces, so the last check sees the shell after the tray
        // is gone: its QSystemTrayIcon still exists but is hidden.
        CSystrayIcon tray(shell);
        tray.Initialize(0, Handle(red), "Brindlecot \xE2\x80\x94 console", 512);
        // Initialize alone shows nothing; the QSystemTrayIcon is made on the first successful Add.
        QVERIFY(shell.TrayIcon() == nullptr);

        QVERIFY(tray.ShowIcon());
        QSystemTrayIcon* icon = shell.TrayIcon();
        QVERIFY(icon != nullptr);
        QVERIFY(icon->isVisible());
        QCOMPARE(icon->toolTip(), QString::fromUtf8("Brindlecot \xE2\x80\x94 console"));
        QCOMPARE(icon->icon().cacheKey(), red.cacheKey());

        // Changing the icon keeps the tip, and changing the tip keeps the icon.
        tray.SetIconHandle(Handle(blue));
        QCOMPARE(icon->icon().cacheKey(), blue.cacheKey());
        QCOMPARE(icon->toolTip(), QString::fromUtf8("Brindlecot \xE2\x80\x94 console"));
        tray.SetTipText("new tip");
        QCOMPARE(icon->toolTip(), QStringLiteral("new tip"));
        QCOMPARE(icon->icon().cacheKey(), blue.cacheKey());
    }
    // The core's tray icon removes its icon when it goes.
    QVERIFY(!shell.TrayIcon()->isVisible());
}

void QtNotifyIconTest::onlyAShownIconCanChange() {
    QtNotifyIconShell shell(Area(NotificationArea::SystemTray));
    NotifyIconRecord record;
    record.uFlags = kNifTip;

    // Modify before any Add fails as not shown. After Add, one Delete succeeds and a second Delete
    // fails with the same code.
    QVERIFY(!shell.NotifyIcon(NotifyMessage::Modify, record));
    QCOMPARE(shell.LastError(), QtNotifyIconShell::kErrorIconNotShown);
    QVERIFY(shell.NotifyIcon(NotifyMessage::Add, record));
    QVERIFY(shell.NotifyIcon(NotifyMessage::Delete, record));
    QVERIFY(!shell.NotifyIcon(NotifyMessage::Delete, record));
    QCOMPARE(shell.LastError(), QtNotifyIconShell::kErrorIconNotShown);
}

void QtNotifyIconTest::activationsReachTheCallback_data() {
    QTest::addColumn<NotificationArea>("area");
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<std::optional<TrayMouse>>("mouse");
    // The two areas map a plain click differently: a system tray gives LeftDown and a status
    // notifier host gives LeftClick. A context request is RightDown on both, and a middle click
    // reports nothing.
    const auto tray = NotificationArea::SystemTray;
    const auto host = NotificationArea::StatusNotifier;
    QTest::newRow("press") << tray << QSystemTrayIcon::Trigger
                           << std::optional(TrayMouse::LeftDown);
    QTest::newRow("double click") << tray << QSystemTrayIcon::DoubleClick
                                  << std::optional(TrayMouse::LeftDoubleClick);
    QTest::newRow("context menu") << tray << QSystemTrayIcon::Context
                                  << std::optional(TrayMouse::RightDown);
    QTest::newRow("middle click") << tray << QSystemTrayIcon::MiddleClick
                                  << std::optional<TrayMouse>();
    QTest::newRow("host's click") << host << QSystemTrayIcon::Trigger
                                  << std::optional(TrayMouse::LeftClick);
    QTest::newRow("host's context menu")
        << host << QSystemTrayIcon::Context << std::optional(TrayMouse::RightDown);
}

void QtNotifyIconTest::activationsReachTheCallback() {
    QFETCH(NotificationArea, area);
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(std::optional<TrayMouse>, mouse);
    QtNotifyIconShell shell(Area(area));
    std::optional<TrayMouse> received;
    shell.OnActivated([&received](TrayMouse event) { received = event; });
    // Add with an empty record is enough to make the QSystemTrayIcon whose signal is emitted next.
    QVERIFY(shell.NotifyIcon(NotifyMessage::Add, NotifyIconRecord{}));

    emit shell.TrayIcon()->activated(reason);

    // received starts empty, so in the middle-click row this also checks that the callback was
    // never called.
    QVERIFY(received == mouse);
}

QTEST_MAIN(QtNotifyIconTest)
#include "notify_icon_qt_test.moc"
