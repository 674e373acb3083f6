// e2e_window_fixture TITLE [PID]: a plain window titled TITLE, as an application whose window
// the end-to-end tests make active. Qt sets the window's _NET_WM_PID to this process; with
// PID the window claims that process instead, as any X client can.

#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void ClaimProcess(const QWidget& window, std::uint32_t pid) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) std::exit(2);
    xcb_connection_t* connection = x11->connection();
    const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (atom == nullptr) std::exit(2);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), atom->atom, XCB_ATOM_CARDINAL,
                        32, 1, &pid);
    std::free(atom);
    xcb_flush(connection);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("fixture"));
    window.resize(240, 160);
    window.show();
    if (argc > 2)
        ClaimProcess(window, static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    return QApplication::exec();
}
