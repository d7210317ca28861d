/*
 * Carries out the shell's notify-icon messages on one QSystemTrayIcon and turns its activations
 * into TrayMouse events. Add checks the current area on every call, makes the icon the first time
 * and remembers that area, then applies the record and shows the icon. Modify and Delete need the
 * icon already visible, and Delete only hides it. Each failure returns false and leaves its code
 * in lastError_.
 */
#include "adapters/qt/qt_notify_icon.h"

#include <QIcon>
#include <QString>

#include <algorithm>
#include <utility>

namespace brindlecot::qt {

namespace {

QString TipOf(const NotifyIconRecord& record) {
    // The tip ends at the first NUL or at the array's end, whichever comes first, so an
    // unterminated tip stays bounded.
    const auto end = std::find(record.szTip.begin(), record.szTip.end(), '\0');
    return QString::fromUtf8(record.szTip.data(), end - record.szTip.begin());
}

// Only the fields the record's flags name change.
void Apply(QSystemTrayIcon& icon, const NotifyIconRecord& record) {
    if ((record.uFlags & kNifIcon) != 0) {
        // hIcon is taken as a pointer to a QIcon; a null one clears the icon.
        const auto* picture = reinterpret_cast<const QIcon*>(record.hIcon);
        icon.setIcon(picture != nullptr ? *picture : QIcon());
    }
    if ((record.uFlags & kNifTip) != 0) {
        icon.setToolTip(TipOf(record));
    }
}

} // namespace

QtNotifyIconShell::QtNotifyIconShell(AreaCheck currentArea)
    : currentArea_(std::move(currentArea)) {}

QtNotifyIconShell::~QtNotifyIconShell() = default;

bool QtNotifyIconShell::NotifyIcon(NotifyMessage message, const NotifyIconRecord& record) {
    switch (message) {
    case NotifyMessage::Add:
        return Add(record);
    case NotifyMessage::Modify:
        return Modify(record);
    case NotifyMessage::Delete:
        return Delete();
    }
    return false;
}

void QtNotifyIconShell::OnActivated(std::function<void(TrayMouse)> handler) {
    activated_ = std::move(handler);
}

// Qt keeps the kind of area it found for the icon's whole life.
bool QtNotifyIconShell::Add(const NotifyIconRecord& record) {
    const NotificationArea area = currentArea_();
    if (area == NotificationArea::None) {
        return Fail(kErrorNoNotificationArea);
    }
    // A later Add after Delete reuses the hidden icon, so area_ keeps the area found when it was
    // made.
    if (!icon_) {
        area_ = area;
        icon_ = std::make_unique<QSystemTrayIcon>();
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                         [this](QSystemTrayIcon::ActivationReason reason) { Activated(reason); });
    }
    Apply(*icon_, record);
    icon_->show();
    return true;
}

bool QtNotifyIconShell::Modify(const NotifyIconRecord& record) {
    // An icon that exists but was hidden by Delete counts as not shown.
    if (!icon_ || !icon_->isVisible()) {
        return Fail(kErrorIconNotShown);
    }
    Apply(*icon_, record);
    return true;
}

// The tray icon stays, hidden, for the next Add.
bool QtNotifyIconShell::Delete() {
    if (!icon_ || !icon_->isVisible()) {
        return Fail(kErrorIconNotShown);
    }
    icon_->hide();
    return true;
}

bool QtNotifyIconShell::Fail(std::uint32_t error) {
    lastError_ = error;
    return false;
}

void QtNotifyIconShell::Activated(QSystemTrayIcon::ActivationReason reason) const {
    if (!activated_) {
        return;
    }
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        // On a StatusNotifier host a trigger is reported as a full left click; on an X tray, as a
        // left press.
        activated_(area_ == NotificationArea::StatusNotifier ? TrayMouse::LeftClick
                                                             : TrayMouse::LeftDown);
        break;
    case QSystemTrayIcon::DoubleClick:
        activated_(TrayMouse::LeftDoubleClick);
        break;
    case QSystemTrayIcon::Context:
        activated_(TrayMouse::RightDown);
        break;
    default:
        break; // the middle button means nothing to the console
    }
}

} // namespace brindlecot::qt
