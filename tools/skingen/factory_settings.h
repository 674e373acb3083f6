#pragma once
// The factory settings file, config-set.ini, copied to config.ini on a first start.

#include <string>
#include <utility>
#include <vector>

namespace skingen {

// Keys of section "Setting" in the order they are written.
std::vector<std::pair<std::string, std::string>> factorySettings();

}  // namespace skingen
