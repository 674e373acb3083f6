#pragma once
// LoadSkinPicture: a skin's picture file as a 24-bit raster.

#include <optional>
#include <string>

#include "skin/raster.h"

namespace korvane {

// Files ending in ".jpg" or ".jpeg" (lower case, as written) are decoded as JPEG, all others
// as Windows bitmaps. An empty path, a missing or undecodable file and a picture without
// pixels give nothing.
std::optional<Raster> LoadSkinPicture(const std::string& path);

}  // namespace korvane
