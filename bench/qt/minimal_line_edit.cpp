// The yardstick for the Linux program's start-up and memory: one frameless
// window holding one QLineEdit, the least a Qt console can be.

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    window.setWindowTitle(QStringLiteral("Minimal line edit"));
    window.resize(300, 40);
    QLineEdit box(&window);
    box.setGeometry(40, 10, 250, 20);
    window.show();
    box.setFocus();
    return application.exec();
}
