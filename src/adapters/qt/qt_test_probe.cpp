#include "adapters/qt/qt_test_probe.h"

#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>

namespace brindlecot::qt {
namespace {

QString Escaped(QString field) {
    field.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    field.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    field.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return field;
}

} // namespace

std::unique_ptr<QtTestProbe> QtTestProbe::FromEnvironment() {
    const QString path = qEnvironmentVariable("BRINDLECOT_PROBE");
    if (path.isEmpty()) {
        return nullptr;
    }
    return std::unique_ptr<QtTestProbe>(new QtTestProbe(path));
}

// The box's text as it is now, not as the signal says: a handler before
// this one may have changed it (completion does), and the signal that
// reaches this one last would report the text from before.
void QtTestProbe::WatchCommandBox(const QLineEdit& box) {
    connect(&box, &QLineEdit::textChanged, this, [this, &box] {
        Write({QStringLiteral("box"), box.text()});
    });
    connect(&box, &QLineEdit::selectionChanged, this, [this, &box] {
        Write({QStringLiteral("selection"), box.selectedText()});
    });
}

void QtTestProbe::ApplicationsListed(std::size_t count) const {
    Write({QStringLiteral("applications"), QString::number(count)});
}

bool QtTestProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) {
        if (const auto* box = qobject_cast<QMessageBox*>(watched)) {
            Write({QStringLiteral("message"), box->windowTitle(), box->text()});
        }
    }
    return false;
}

// Opened and closed for each line, so that every line is in the file before
// the next event is handled, whatever happens to the program afterwards.
void QtTestProbe::Write(std::initializer_list<QString> fields) const {
    QStringList escaped;
    for (const QString& field : fields) {
        escaped.append(Escaped(field));
    }
    QFile file(path_);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        file.write((escaped.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    }
}

} // namespace brindlecot::qt
