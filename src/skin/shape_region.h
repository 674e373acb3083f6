#pragma once
// The window outline read from a mask picture, as one-pixel-high runs.

#include <optional>
#include <string>
#include <vector>

#include "skin/colour.h"
#include "skin/geometry.h"

namespace korvane {

struct ShapeRegion {
    TRect Bounds;
    std::vector<TRect> Rects;  // each one row high, top to bottom, left to right
};

// Reads the mask as a Windows bitmap of 1 or 8 bits per pixel (with colour table), 16, 24 or
// 32; every maximal run of pixels whose colour differs from the transparent colour, at the
// precision of the file, becomes a rectangle. Another depth or a file that does not load
// gives nothing.
std::optional<ShapeRegion> CreateShapeRegion(const std::string& maskPath, TColor transparent);

}  // namespace korvane
