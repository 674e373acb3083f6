#include "configuration/device_config.h"

#include <algorithm>
#include <cstdint>

namespace korvane {

int BatteryThreshold(int voltage, int detectPercent) {
    const std::int64_t product = std::int64_t{voltage} * detectPercent;
    if (product == 0) return 0;
    // ceil(V * P * 255 / 18000) - 1, in integers; floor division keeps negative products right.
    const std::int64_t numerator = product * 255;
    std::int64_t quotient = numerator / 18000;
    if (numerator % 18000 != 0 && numerator > 0) ++quotient;
    return static_cast<int>(std::clamp<std::int64_t>(quotient - 1, 0, 255));
}

void ComputeBatteryThresholds(BatterySettings& battery) {
    battery.lowThreshold = BatteryThreshold(battery.minVol, battery.detectPercent);
    battery.fullThreshold =
        std::max(BatteryThreshold(battery.maxVol, battery.detectPercent), battery.lowThreshold);
}

}  // namespace korvane
