/*
 * Gathers the executable's directory, the override and the XDG_CONFIG_HOME and HOME variables, and
 * leaves the choice of paths to ResolvePaths.
 */
#include "platform/process_paths.h"

#include <cstdlib>
#include <system_error>

namespace korvane {

namespace {

std::optional<std::filesystem::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    // Unset and empty variables both count as absent.
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace

Paths ProcessPaths(const std::optional<std::filesystem::path>& dirOverride) {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    PathEnvironment env;
    // If /proc/self/exe cannot be read, the working directory is used instead.
    env.executableDir = error ? std::filesystem::current_path() : executable.parent_path();
    env.dirOverride = dirOverride;
    env.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    env.home = Environment("HOME");
    return ResolvePaths(env);
}

}  // namespace korvane
