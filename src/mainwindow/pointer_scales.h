#pragma once
// The scales on which the sensitivity page shows the pointer speed and the double-click time:
// eleven positions each, stored in the profile as the values the desktop settings use.

#include <cstdint>

namespace korvane {

// Position -5 to 5 to a pointer speed 1 to 20; 0 is the middle speed, 10.
std::int32_t PointerSpeedOfPosition(std::int32_t position);
// The position that shows a stored speed; speeds between two positions show the nearer one
// towards the middle.
std::int32_t PositionOfPointerSpeed(std::int32_t speed);
// Position 0 to 10 to a double-click time of 200 to 900 ms in steps of 70 ms.
std::int32_t DoubleClickTimeOfPosition(std::int32_t position);
std::int32_t PositionOfDoubleClickTime(std::int32_t milliseconds);

}  // namespace korvane
