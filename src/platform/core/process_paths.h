#pragma once
// The program's Paths from the executable's location, the environment and --dir.

#include <filesystem>
#include <optional>
#include <string>

#include "configuration/paths.h"

namespace korvane {

Paths ProcessPaths(const std::optional<std::filesystem::path>& dirOverride);

// `folder` made absolute, with links and dot segments resolved as far as it exists, as text:
// what two programs compare to learn whether they work on the same files.
std::string ComparableFolder(const std::filesystem::path& folder);

}  // namespace korvane
