#include "platform/core/process_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace korvane {

namespace {

std::optional<std::filesystem::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

// $HOME, or the home folder of the user's account when the variable is not set (a service
// started without it), so that the files never land beside the executable.
std::optional<std::filesystem::path> HomeFolder() {
    if (auto home = Environment("HOME")) return home;
    const passwd* account = ::getpwuid(::getuid());
    if (account == nullptr || account->pw_dir == nullptr || *account->pw_dir != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(account->pw_dir);
}

}  // namespace

Paths ProcessPaths(const std::optional<std::filesystem::path>& dirOverride) {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    PathEnvironment env;
    env.executableDir = error ? std::filesystem::current_path() : executable.parent_path();
    env.dirOverride = dirOverride;
    env.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    env.home = HomeFolder();
    return ResolvePaths(env);
}

std::string ComparableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const auto absolute = std::filesystem::absolute(folder, error);
    if (error) return folder.lexically_normal().string();
    const auto resolved = std::filesystem::weakly_canonical(absolute, error);
    return (error ? absolute.lexically_normal() : resolved).string();
}

}  // namespace korvane
