// skingen: writes the skins, tray icons and factory settings of the program folder, the
// review pictures of every skin, or the application icon of the desktop entry.
//
//   skingen PROGRAM_FOLDER
//   skingen --review FOLDER
//   skingen --app-icons ICON_THEME_FOLDER

#include <QGuiApplication>
#include <cstdio>
#include <exception>
#include <string>

#include "app_icons.h"
#include "generate.h"
#include "review.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    try {
        if (args.size() == 3 && args[1] == QStringLiteral("--review")) {
            skingen::writeReview(args[2].toStdString());
        } else if (args.size() == 3 && args[1] == QStringLiteral("--app-icons")) {
            skingen::writeAppIcons(args[2].toStdString());
        } else if (args.size() == 2 && !args[1].startsWith(QStringLiteral("--"))) {
            skingen::generateProgramFolder(args[1].toStdString());
        } else {
            std::fprintf(stderr,
                         "usage: skingen PROGRAM_FOLDER\n       skingen --review FOLDER\n"
                         "       skingen --app-icons ICON_THEME_FOLDER\n");
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skingen: %s\n", e.what());
        return 1;
    }
    return 0;
}
