/*
 * Saves each size of the connected tray icon as korvane.png under <size>x<size>/apps in the theme
 * folder, creating the folders as needed. A failed save throws, and sizes saved before it stay on
 * disk.
 */
#include "app_icons.h"

#include <QImage>
#include <stdexcept>
#include <string>

#include "tray_icons.h"

namespace skingen {

void writeAppIcons(const std::filesystem::path& themeFolder) {
    for (const QImage& image : connectedIcon()) {
        const std::string size = std::to_string(image.width());
        // The width gives both halves of the folder name: a 48-pixel-wide image goes to
        // 48x48/apps.
        const std::filesystem::path folder = themeFolder / (size + "x" + size) / "apps";
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "korvane.png";
        if (!image.save(QString::fromStdString(file.string()), "PNG")) {
            throw std::runtime_error("cannot write " + file.string());
        }
    }
}

}  // namespace skingen
