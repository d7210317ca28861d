/*
 * Wraps a fresh instance of the application's current style and keeps each standard icon asked for
 * without an option, keyed by icon and layout direction, so later requests get the same icon;
 * polishing or unpolishing empties that cache.
 */
#include "adapters/qt/qt_shared_icon_style.h"

#include <QApplication>
#include <QStyleFactory>

namespace brindlecot::qt {

QtSharedIconStyle::QtSharedIconStyle()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

// An icon asked for with an option may depend on it: only those asked for
// without one are shared.
QIcon QtSharedIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                      const QWidget* widget) const {
    if (option != nullptr) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // The direction is read at each call, so after a switch to right to left a separate icon is
    // fetched and kept beside the left-to-right one.
    const IconKey key{icon, QGuiApplication::layoutDirection()};
    auto found = icons_.constFind(key);
    if (found == icons_.constEnd()) {
        found = icons_.insert(key, QProxyStyle::standardIcon(icon, nullptr, widget));
    }
    return *found;
}

void QtSharedIconStyle::polish(QApplication* application) {
    icons_.clear();
    QProxyStyle::polish(application);
}

void QtSharedIconStyle::unpolish(QApplication* application) {
    icons_.clear();
    QProxyStyle::unpolish(application);
}

void ShareStandardIcons() {
    QApplication::setStyle(new QtSharedIconStyle);
}

} // namespace brindlecot::qt
