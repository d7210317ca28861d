/*
 * Checks that after ShareStandardIcons the application style hands back the same icon, with the
 * same cache key, each time a standard pixmap is asked for. Icons asked for with a style option or
 * under right-to-left layout must still be separate ones.
 */
#include "adapters/qt/qt_shared_icon_style.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

using brindlecot::qt::ShareStandardIcons;

Q_DECLARE_METATYPE(QStyle::StandardPixmap)

class QtSharedIconStyleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aStandardIconIsBuiltOnce_data();
    void aStandardIconIsBuiltOnce();
    void iconsAskedForWithAnOptionOrTheOtherDirectionAreTheirOwn();
};

void QtSharedIconStyleTest::initTestCase() {
    // Runs once before the other test functions, so each of them sees sharing in place.
    ShareStandardIcons();
}

// The icons of message boxes, their buttons, the file dialog and its files.
void QtSharedIconStyleTest::aStandardIconIsBuiltOnce_data() {
    QTest::addColumn<QStyle::StandardPixmap>("icon");
    QTest::newRow("information") << QStyle::SP_MessageBoxInformation;
    QTest::newRow("warning") << QStyle::SP_MessageBoxWarning;
    QTest::newRow("OK button") << QStyle::SP_DialogOkButton;
    QTest::newRow("file") << QStyle::SP_FileIcon;
    QTest::newRow("back arrow") << QStyle::SP_ArrowBack;
}

void QtSharedIconStyleTest::aStandardIconIsBuiltOnce() {
    QFETCH(QStyle::StandardPixmap, icon);
    const QStyle* style = QApplication::style();
    const QIcon first = style->standardIcon(icon);
    QVERIFY(!first.isNull());
    // Equal cache keys mean the second call returned the same icon and did not build a new one.
    QCOMPARE(style->standardIcon(icon).cacheKey(), first.cacheKey());
}

void QtSharedIconStyleTest::iconsAskedForWithAnOptionOrTheOtherDirectionAreTheirOwn() {
    const QStyle* style = QApplication::style();
    const qint64 shared = style->standardIcon(QStyle::SP_ArrowBack).cacheKey();
    QStyleOption option;
    QVERIFY(style->standardIcon(QStyle::SP_ArrowBack, &option).cacheKey() != shared);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const qint64 rightToLeft = style->standardIcon(QStyle::SP_ArrowBack).cacheKey();
    // Direction is restored before any check, so a failing check cannot leave later tests
    // right-to-left.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QVERIFY(rightToLeft != shared);
    QCOMPARE(style->standardIcon(QStyle::SP_ArrowBack).cacheKey(), shared);
}

QTEST_MAIN(QtSharedIconStyleTest)
#include "shared_icon_style_qt_test.moc"
