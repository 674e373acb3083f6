#pragma once
// PNG decoding through libpng's simplified reading interface (no setjmp in our code).

#include <cstdint>
#include <optional>
#include <span>

#include "skin/picture_limits.h"
#include "skin/raster.h"

namespace korvane {

// The file decoded to 24 bits: grey and colour-mapped files are expanded, 16-bit channels
// reduced to 8, and a file with transparency is composited over black. Nothing when libpng
// reports an error (broken or truncated data, a bad checksum) or the picture is larger than the
// picture limits or its raster would take more than maxBytes; the size is judged from the
// header, before anything is allocated.
std::optional<Raster> DecodePng(std::span<const std::uint8_t> file,
                                std::size_t maxBytes = SkinPictureBudget);

}  // namespace korvane
