#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

#include <utility>

namespace brindlecot::qt {

// The application's style, giving one shared icon for each standard icon.
// Styles build a new icon, from its files, each time they are asked; Qt's
// pixmap cache keys the icon's pixmaps by that icon, so every message box,
// file dialog and editor the console opens would leave a fresh set of the
// same pixmaps in the cache until it is full. A shared icon's pixmaps are
// found there again instead.
class QtSharedIconStyle final : public QProxyStyle {
public:
    // Over a new instance of the style the application would have had.
    QtSharedIconStyle();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    // Set again, the style may have another theme behind it: its icons are
    // asked for afresh.
    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

private:
    // The icon and the layout direction: arrows point the other way right
    // to left.
    using IconKey = std::pair<int, int>;

    mutable QHash<IconKey, QIcon> icons_;
};

// Makes the application's style a QtSharedIconStyle; before the first
// widget.
void ShareStandardIcons();

} // namespace brindlecot::qt
