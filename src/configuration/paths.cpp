/*
 * Chooses the read-only data folder and the writable settings folder from what the platform
 * reports: --dir first, then the portable layout when skins/ sits beside the executable, otherwise
 * the installed layout with settings under the XDG config home.
 */
#include "configuration/paths.h"

#include <system_error>

namespace korvane {

Paths PortablePaths(const std::filesystem::path& root) {
    return {root, root};
}

Paths ResolvePaths(const PathEnvironment& env) {
    std::error_code error;
    // The error code keeps a missing or unreadable folder from throwing; such a folder counts as
    // having no skins/.
    const bool portable = std::filesystem::is_directory(env.executableDir / "skins", error);
    const std::filesystem::path ownData =
        portable ? env.executableDir : env.executableDir.parent_path() / "share" / "korvane";
    if (env.dirOverride) {
        // An empty folder still starts: the skins come from the program's own data then.
        const bool hasSkins = std::filesystem::is_directory(*env.dirOverride / "skins", error);
        return {hasSkins ? *env.dirOverride : ownData, *env.dirOverride};
    }
    if (portable) return PortablePaths(env.executableDir);
    std::filesystem::path configHome;
    // A relative XDG_CONFIG_HOME is ignored, so settings go under $HOME/.config/korvane, or beside
    // the executable when HOME is unset too.
    if (env.xdgConfigHome && env.xdgConfigHome->is_absolute()) {
        configHome = *env.xdgConfigHome;
    } else if (env.home) {
        configHome = *env.home / ".config";
    } else {
        configHome = env.executableDir;
    }
    return {ownData, configHome / "korvane"};
}

}  // namespace korvane
