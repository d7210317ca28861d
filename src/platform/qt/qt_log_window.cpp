#include "platform/qt/qt_log_window.h"

#include "platform/screen_units.h"

#include <QPlainTextEdit>
#include <QScreen>

#include <cmath>

namespace brindlecot::qt {
namespace {

constexpr TwipsRect kFirstSize{0, 0, 4110, 3525};

QPlainTextEdit* CreateLogWindow() {
    auto* text = new QPlainTextEdit();
    text->setWindowFlags(Qt::Tool);
    text->setWindowTitle(QStringLiteral("Log"));
    // Closing the log never ends the program.
    text->setAttribute(Qt::WA_QuitOnClose, false);
    const QScreen* screen = text->screen();
    const ScreenUnits units(static_cast<int>(std::lround(screen->logicalDotsPerInchX())),
                            static_cast<int>(std::lround(screen->logicalDotsPerInchY())));
    text->resize(units.ToPixelsX(kFirstSize.width), units.ToPixelsY(kFirstSize.height));
    return text;
}

} // namespace

QtLogWindow::~QtLogWindow() {
    delete text_;
}

void QtLogWindow::ShowLog(std::string_view text) {
    if (text_ == nullptr) {
        text_ = CreateLogWindow();
    }
    // The log's lines end in CR LF; the box breaks lines at LF alone.
    text_->setPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
                            .replace(QLatin1String("\r\n"), QLatin1String("\n")));
    text_->show();
    text_->raise();
    text_->activateWindow();
}

} // namespace brindlecot::qt
