#pragma once
// The program's Paths from the executable's location, the environment and --dir.

#include <filesystem>
#include <optional>

#include "configuration/paths.h"

namespace korvane {

Paths ProcessPaths(const std::optional<std::filesystem::path>& dirOverride);

}  // namespace korvane
