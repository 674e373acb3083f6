#pragma once
// The file that a path finally names when its last part is a symbolic link.

#include <filesystem>

namespace korvane {

// Follows the links of the last part of `path` (a relative link is read from the link's own
// folder) and returns the name of the file they end at, which need not exist. A loop stops
// after a fixed number of hops; opening the result then fails with the system's reason.
std::filesystem::path LinkTarget(std::filesystem::path path);

}  // namespace korvane
