#pragma once
// Reads a picture file whole, refusing files above a size limit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "skin/picture_limits.h"

namespace korvane {

// The file's bytes, or nothing when it is not a readable regular file or is larger than the
// limit.
std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& path,
                                                         std::size_t limit = MaxPictureFileSize);

}  // namespace korvane
