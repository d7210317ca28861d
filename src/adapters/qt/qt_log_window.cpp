/*
 * Shows the program's log in one plain-text tool window. The window is made without a parent on
 * the first ShowLog and kept for later calls, each of which replaces its whole text and brings it
 * to the front; the destructor deletes it.
 */
#include "adapters/qt/qt_log_window.h"

#include "adapters/common/screen_units.h"
#include "adapters/common/window_designs.h"

#include <QPlainTextEdit>
#include <QScreen>

#include <cmath>

namespace brindlecot::qt {
namespace {

QPlainTextEdit* CreateLogWindow() {
    auto* text = new QPlainTextEdit();
    text->setWindowFlags(Qt::Tool);
    text->setWindowTitle(QString::fromUtf8(kLogCaption));
    // Closing the log never ends the program.
    text->setAttribute(Qt::WA_QuitOnClose, false);
    const QScreen* screen = text->screen();
    // Logical dots per inch are rounded to whole numbers for ScreenUnits: 96.0 gives 96, 120.4
    // gives 120.
    const ScreenUnits units(static_cast<int>(std::lround(screen->logicalDotsPerInchX())),
                            static_cast<int>(std::lround(screen->logicalDotsPerInchY())));
    text->resize(units.ToPixelsX(kLogFirstSize.width), units.ToPixelsY(kLogFirstSize.height));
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
