#include "desktop/tray_battery.h"

#include <algorithm>

#include "device/battery_monitor.h"

namespace korvane {

int BatteryIconStep(int percent) {
    // At or below the low percentage is the low state of the window's mark and korvanectl.
    if (percent <= BatteryLowPercentage) return 0;
    return std::clamp((percent + 24) / 25, 1, BatteryIconSteps - 1);
}

TrayBattery TrayBatteryOf(const BatterySettings& settings, bool connected, int level) {
    if (!connected) return {};
    if (ChargeOfLevel(settings, level) == BatteryCharge::Unknown) {
        return {TrayIconKind::NoReading, 0, std::nullopt};
    }
    const int percent = BatteryPercentage(settings, level);
    return {TrayIconKind::Level, BatteryIconStep(percent), percent};
}

}  // namespace korvane
