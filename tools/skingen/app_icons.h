#pragma once
// The application icon of the desktop entry, in the icon theme's folder layout.

#include <filesystem>

namespace skingen {

// Writes `themeFolder`/<size>x<size>/apps/korvane.png for each size of the tray icon (the
// mark the tray shows while the receiver is plugged in). Throws std::runtime_error on a file
// that cannot be written.
void writeAppIcons(const std::filesystem::path& themeFolder);

}  // namespace skingen
