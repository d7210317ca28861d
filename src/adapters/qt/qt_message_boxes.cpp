#include "adapters/qt/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace brindlecot::qt {

namespace {

QMessageBox::StandardButtons ButtonsOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return QMessageBox::Ok;
    case Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::None:
        return QMessageBox::NoIcon;
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::Exclamation:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// Anything but the affirmative button counts as Cancel or No. Escape and the
// window's close button press the box's own escape button, which QMessageBox
// takes to be Cancel or No (Ok alone in an OK box).
Choice ChoiceOf(QAbstractButton* pressed, const QMessageBox& box, Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return Choice::Ok;
    case Buttons::OkCancel:
        return pressed == box.button(QMessageBox::Ok) ? Choice::Ok : Choice::Cancel;
    case Buttons::YesNo:
        return pressed == box.button(QMessageBox::Yes) ? Choice::Yes : Choice::No;
    }
    return Choice::Cancel;
}

QString QtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

Choice QtMessageBoxes::Show(std::string_view text, Buttons buttons, BoxIcon icon,
                            std::string_view title) {
    QMessageBox box(IconOf(icon), QtText(title), QtText(text), ButtonsOf(buttons), owner_());
    // Plain text, as typed lines and file names may hold "<".
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return ChoiceOf(box.clickedButton(), box, buttons);
}

QWidget* QtMessageBoxes::DefaultOwner() {
    return QApplication::activeWindow();
}

void QtBeeper::Beep() {
    QApplication::beep();
}

} // namespace brindlecot::qt
