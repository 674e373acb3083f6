#pragma once
// Reads a picture file whole, refusing files above the picture file size limit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

// The file's bytes, or nothing when it is not a readable regular file or is too large.
std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& path);

}  // namespace korvane
