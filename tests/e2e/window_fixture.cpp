// e2e_window_fixture: a plain window titled with its one argument, as an application whose
// window the end-to-end tests make active. Qt sets the window's _NET_WM_PID, which tells the
// process and so the executable.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("fixture"));
    window.resize(240, 160);
    window.show();
    return QApplication::exec();
}
