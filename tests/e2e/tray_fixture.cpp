// e2e_tray_fixture: a tray icon with the menu "Config" and "Exit" that prints what reaches
// it, so that the end-to-end harness can prove its tray helpers under a real tray host.

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <cstdio>

namespace {

void Say(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

const char* ReasonName(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            return "trigger";
        case QSystemTrayIcon::DoubleClick:
            return "double-click";
        case QSystemTrayIcon::Context:
            return "context";
        default:
            return "other";
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QPixmap picture(22, 22);
    picture.fill(QColor(200, 30, 30));
    QSystemTrayIcon tray{QIcon(picture)};
    QMenu menu;
    QAction* config = menu.addAction("Config");
    QObject::connect(config, &QAction::triggered, [] { Say("menu Config"); });
    QObject::connect(menu.addAction("Exit"), &QAction::triggered, [] {
        Say("menu Exit");
        QApplication::quit();
    });
    // "--config-disabled" greys the first item, as a program does while it cannot act on it.
    config->setEnabled(!(argc > 1 && QString::fromLocal8Bit(argv[1]) == "--config-disabled"));
    tray.setContextMenu(&menu);
    QObject::connect(&tray, &QSystemTrayIcon::activated,
                     [](QSystemTrayIcon::ActivationReason reason) { Say(ReasonName(reason)); });
    tray.show();
    return QApplication::exec();
}
