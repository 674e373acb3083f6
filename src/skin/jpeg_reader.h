#pragma once
// JPEG decoding through libjpeg, with an error manager that returns instead of exiting.

#include <cstdint>
#include <optional>
#include <span>

#include "skin/picture_limits.h"
#include "skin/raster.h"

namespace korvane {

// The file decoded to 24 bits, or nothing when libjpeg reports an error or the picture is
// larger than the picture limits or its raster would take more than maxBytes. The size is
// judged from the header, before anything is decoded.
std::optional<Raster> DecodeJpeg(std::span<const std::uint8_t> file,
                                 std::size_t maxBytes = SkinPictureBudget);

}  // namespace korvane
