#include "configuration/device_config.h"

#include <algorithm>
#include <cstdint>

namespace korvane {

int BatteryThreshold(int voltage, int detectPercent) {
    // ceil(V * P * 255 / 18000) - 1, limited to 0 to 255. V * P always fits in 64 bits, but
    // times 255 it may not: a product this large gives 255 already, so it is cut there first.
    constexpr std::int64_t Saturating = std::int64_t{18000} * 256;
    const std::int64_t product = std::int64_t{voltage} * detectPercent;
    if (product <= 0) return 0;
    const std::int64_t numerator = std::min(product, Saturating) * 255;
    const std::int64_t quotient = (numerator + 18000 - 1) / 18000;
    return static_cast<int>(std::clamp<std::int64_t>(quotient - 1, 0, 255));
}

void ComputeBatteryThresholds(BatterySettings& battery) {
    battery.lowThreshold = BatteryThreshold(battery.minVol, battery.detectPercent);
    battery.fullThreshold =
        std::max(BatteryThreshold(battery.maxVol, battery.detectPercent), battery.lowThreshold);
}

}  // namespace korvane
