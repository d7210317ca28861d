#include "adapters/qt/qt_clock.h"

#include <QDateTime>
#include <QLocale>

namespace brindlecot::qt {

std::string QtClock::ShortDate() const {
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

std::string QtClock::TimeText() const {
    // The long form has the seconds the console shows, and a time zone it
    // does not.
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return QTime::currentTime().toString(format.trimmed()).toStdString();
}

} // namespace brindlecot::qt
