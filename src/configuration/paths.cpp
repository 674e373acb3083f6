#include "configuration/paths.h"

#include <system_error>

namespace korvane {

Paths PortablePaths(const std::filesystem::path& root) {
    return {root, root};
}

Paths ResolvePaths(const PathEnvironment& env) {
    if (env.dirOverride) return PortablePaths(*env.dirOverride);
    std::error_code error;
    if (std::filesystem::is_directory(env.executableDir / "skins", error)) {
        return PortablePaths(env.executableDir);
    }
    std::filesystem::path configHome;
    if (env.xdgConfigHome && env.xdgConfigHome->is_absolute()) {
        configHome = *env.xdgConfigHome;
    } else if (env.home) {
        configHome = *env.home / ".config";
    } else {
        configHome = env.executableDir;
    }
    return {env.executableDir.parent_path() / "share" / "korvane", configHome / "korvane"};
}

}  // namespace korvane
