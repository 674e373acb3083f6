#include "files/link_target.h"

#include <system_error>

namespace korvane {

namespace {

// The kernel's own limit on links followed in one lookup.
constexpr int MaxLinkHops = 40;

}  // namespace

std::filesystem::path LinkTarget(std::filesystem::path path) {
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) break;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

}  // namespace korvane
