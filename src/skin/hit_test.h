#pragma once
// Hit test of a point against an element rectangle, slants included. The right and bottom
// edges count as inside.

#include <cstdint>

#include "skin/geometry.h"

namespace korvane {

bool HitTest(const TRect& rect, std::int32_t skewX, std::int32_t skewY, std::int32_t x,
             std::int32_t y);

}  // namespace korvane
