#pragma once
// Where the program's files live. Portable layout: everything in one program folder (the build
// tree, an unpacked archive, or --dir). Installed layout: read-only data under
// <prefix>/share/korvane, writable files under $XDG_CONFIG_HOME/korvane.

#include <filesystem>
#include <optional>

namespace korvane {

struct Paths {
    std::filesystem::path dataDir;      // skins/, Icon.ico, IconUnplug.ico, config-set.ini
    std::filesystem::path settingsDir;  // config.ini, language.ini, currentDpi.ini,
                                        // batteryHistory.txt, config/

    std::filesystem::path skinsDir() const { return dataDir / "skins"; }
    std::filesystem::path configSetIni() const { return dataDir / "config-set.ini"; }
    std::filesystem::path configIni() const { return settingsDir / "config.ini"; }
    std::filesystem::path languageIni() const { return settingsDir / "language.ini"; }
    std::filesystem::path currentDpiIni() const { return settingsDir / "currentDpi.ini"; }
    std::filesystem::path batteryHistoryFile() const { return settingsDir / "batteryHistory.txt"; }
    std::filesystem::path profileDir() const { return settingsDir / "config"; }
    std::filesystem::path macroFile() const { return profileDir() / "macro.kmq"; }
    std::filesystem::path customColourFile() const {
        return profileDir() / "customDefineColor.txt";
    }
};

Paths PortablePaths(const std::filesystem::path& root);

// What the platform tells about the process, for choosing the layout.
struct PathEnvironment {
    std::filesystem::path executableDir;
    std::optional<std::filesystem::path> dirOverride;  // --dir
    std::optional<std::filesystem::path> xdgConfigHome;
    std::optional<std::filesystem::path> home;
};

// --dir names the folder of the files the program writes, and of the skins, icons and
// config-set.ini too when it holds skins/ (otherwise those come from the program's own data);
// without it, the portable layout when the executable's folder holds skins/, otherwise the
// installed layout.
Paths ResolvePaths(const PathEnvironment& env);

}  // namespace korvane
