/*
 * Converts between scale positions and stored pointer speed or double-click time, clamping input
 * beyond either end of a scale to that end.
 */
#include "mainwindow/pointer_scales.h"

namespace korvane {

std::int32_t PointerSpeedOfPosition(std::int32_t position) {
    if (position <= -5) return 1;
    if (position >= 5) return 20;
    return 2 * position + 10;
}

std::int32_t PositionOfPointerSpeed(std::int32_t speed) {
    if (speed <= 1) return -5;
    if (speed >= 20) return 5;
    // Speed 7 gives -3 / 2 = -1 and speed 13 gives 1, each toward the middle.
    return (speed - 10) / 2;  // truncated toward zero
}

std::int32_t DoubleClickTimeOfPosition(std::int32_t position) {
    if (position <= 0) return 200;
    if (position >= 10) return 900;
    return 70 * position + 200;
}

std::int32_t PositionOfDoubleClickTime(std::int32_t milliseconds) {
    if (milliseconds <= 200) return 0;
    if (milliseconds >= 900) return 10;
    return (milliseconds - 200) / 70;
}

}  // namespace korvane
