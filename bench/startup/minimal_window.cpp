// The yardstick for korvane's start-up time and memory: a Qt Widgets program that shows one
// frameless window of the main window's size, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("KORVANE minimal window"));
    window.resize(900, 600);
    window.show();
    return QApplication::exec();
}
