/*
 * Checks which Choice the Qt message box adapter returns for each way a user can leave the box,
 * and which text, title, icon, parent and text format it gives the box. Each test hands a
 * ModalDriver a callback that acts on the QMessageBox that Show opens. The callback clicks a
 * button, presses Escape, closes the window, or reads the box's properties before clicking OK. The
 * test then checks Acted() before it looks at the result.
 */
#include "adapters/qt/qt_message_boxes.h"
#include "support/qt_modal_driver.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <functional>

using brindlecot::BoxIcon;
using brindlecot::Buttons;
using brindlecot::Choice;
using brindlecot::qt::QtMessageBoxes;
using brindlecot::test::ModalDriver;

// These types travel through QTest data columns, which need them declared as metatypes.
Q_DECLARE_METATYPE(Buttons)
Q_DECLARE_METATYPE(BoxIcon)
Q_DECLARE_METATYPE(Choice)

namespace {

// How the user leaves the box: a button, or without one.
enum class Leave { Press, EscapeKey, CloseWindow };

} // namespace

Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::Icon)

class QtMessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void theChoiceIsTheButtonOrTheNegativeOne_data();
    void theChoiceIsTheButtonOrTheNegativeOne();
    void theBoxShowsTextTitleIconAndOwner_data();
    void theBoxShowsTextTitleIconAndOwner();
};

// Pressing a button gives that button's choice. Leaving by Escape or by closing the window gives
// the box's negative choice: Ok for an Ok-only box, Cancel for OK/Cancel and No for Yes/No. The
// button column is only read in Press rows.
void QtMessageBoxesTest::theChoiceIsTheButtonOrTheNegativeOne_data() {
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<Choice>("choice");
    QTest::newRow("OK") << Buttons::Ok << Leave::Press << QMessageBox::Ok << Choice::Ok;
    QTest::newRow("OK box closed")
        << Buttons::Ok << Leave::CloseWindow << QMessageBox::NoButton << Choice::Ok;
    QTest::newRow("OK of OK/Cancel")
        << Buttons::OkCancel << Leave::Press << QMessageBox::Ok << Choice::Ok;
    QTest::newRow("Cancel") << Buttons::OkCancel << Leave::Press << QMessageBox::Cancel
                            << Choice::Cancel;
    QTest::newRow("OK/Cancel escaped")
        << Buttons::OkCancel << Leave::EscapeKey << QMessageBox::NoButton << Choice::Cancel;
    QTest::newRow("OK/Cancel closed")
        << Buttons::OkCancel << Leave::CloseWindow << QMessageBox::NoButton << Choice::Cancel;
    QTest::newRow("Yes") << Buttons::YesNo << Leave::Press << QMessageBox::Yes << Choice::Yes;
    QTest::newRow("No") << Buttons::YesNo << Leave::Press << QMessageBox::No << Choice::No;
    QTest::newRow("Yes/No escaped")
        << Buttons::YesNo << Leave::EscapeKey << QMessageBox::NoButton << Choice::No;
    QTest::newRow("Yes/No closed")
        << Buttons::YesNo << Leave::CloseWindow << QMessageBox::NoButton << Choice::No;
}

void QtMessageBoxesTest::theChoiceIsTheButtonOrTheNegativeOne() {
    QFETCH(Buttons, buttons);
    QFETCH(Leave, leave);
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(Choice, choice);
    ModalDriver<QMessageBox> driver([&](QMessageBox& box) {
        switch (leave) {
        case Leave::Press:
            box.button(button)->click();
            break;
        case Leave::EscapeKey:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        case Leave::CloseWindow:
            box.close();
            break;
        }
    });

    const Choice chosen = QtMessageBoxes().Show("Sure?", buttons, BoxIcon::None, "@logoff");

    // Checked first, so a row whose box the driver never reached fails on that and not on the
    // choice.
    QVERIFY(driver.Acted());
    QCOMPARE(chosen, choice);
}

void QtMessageBoxesTest::theBoxShowsTextTitleIconAndOwner_data() {
    QTest::addColumn<BoxIcon>("icon");
    QTest::addColumn<QMessageBox::Icon>("shown");
    QTest::newRow("none") << BoxIcon::None << QMessageBox::NoIcon;
    QTest::newRow("information") << BoxIcon::Information << QMessageBox::Information;
    // Exclamation shows as QMessageBox::Warning; the other two map by name.
    QTest::newRow("exclamation") << BoxIcon::Exclamation << QMessageBox::Warning;
}

// Typed lines and paths may look like markup; they show as typed.
void QtMessageBoxesTest::theBoxShowsTextTitleIconAndOwner() {
    QFETCH(BoxIcon, icon);
    QFETCH(QMessageBox::Icon, shown);
    QWidget owner;
    QString text;
    QString title;
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QWidget* parent = nullptr;
    ModalDriver<QMessageBox> driver([&](QMessageBox& box) {
        text = box.text();
        title = box.windowTitle();
        boxIcon = box.icon();
        format = box.textFormat();
        parent = box.parentWidget();
        box.button(QMessageBox::Ok)->click();
    });

    // The owner supplier gives the box its parent, so the box must come out as a child of this
    // local widget.
    QtMessageBoxes boxes([&owner] { return &owner; });
    // The text holds markup and non-ASCII UTF-8 bytes. It must come back unchanged, and the format
    // must be plain text so that the tags are not rendered.
    boxes.Show("Could not run <b>x</b>: \xC3\xA9", Buttons::Ok, icon, "Error");

    QVERIFY(driver.Acted());
    QCOMPARE(text, QString::fromUtf8("Could not run <b>x</b>: \xC3\xA9"));
    QCOMPARE(title, QStringLiteral("Error"));
    QCOMPARE(boxIcon, shown);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(parent, &owner);
}

QTEST_MAIN(QtMessageBoxesTest)
#include "message_boxes_qt_test.moc"
