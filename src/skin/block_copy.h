#pragma once
// Pixel work on element rectangles: slanted copies, swatch tint and keyed arrow copies. All
// of them are clipped to the rasters involved.

#include <cstdint>

#include "skin/raster.h"
#include "skin/state_picture.h"

namespace korvane {

// Copies the rectangle between identical coordinates. A slant moves the band down by
// skewY rows and starts each row of the band at a column that runs from left + skewX on
// the top row to left on the bottom row. Only what the picture keeps is copied.
void CopySlanted(const StatePicture& src, Raster& dst, const TRect& rect, std::int32_t skewX,
                 std::int32_t skewY);

// Every pixel of the rectangle whose red, green and blue are all 230 or more becomes `color`.
void TintNearWhite(Raster& dst, const TRect& rect, TColor color);

// The device pixels CopySlanted reads for the rectangle and slant.
TRect SlantedSource(const TRect& rect, std::int32_t skewX, std::int32_t skewY);

// Copies `picture` to the rectangle's top-left corner, except pixels of the key colour.
void CopyKeyed(const Raster& picture, TColor key, Raster& dst, const TRect& rect);

}  // namespace korvane
