/*
 * Builds the status text from the firmware string, the DPI level last reported by the mouse looked
 * up in the current profile, and a raw battery level passed through the battery monitor's
 * percentage and charge functions.
 */
#include "device/receiver_status.h"

#include <sstream>

#include "device/battery_monitor.h"

namespace korvane {

std::string ReceiverStatusText(DeviceConfig& config, const std::string& firmware, int batteryLevel,
                               const std::string& batteryNote) {
    std::ostringstream out;
    out << "Receiver: found, firmware " << firmware << "\n";
    const int level = config.reportedDpiLevel;
    // A reportedDpiLevel outside 0 to DpiLevelCount-1 means no report was taken yet; the printed
    // level is one-based, so level 0 shows as 1.
    if (level >= 0 && level < DpiLevelCount) {
        const auto& dpiLevel = config.current().dpiLevels[level];
        const int dpi = DpiValues[dpiLevel.dpiIndex < DpiLevelCount ? dpiLevel.dpiIndex : 0];
        out << "DPI level: " << level + 1 << " (" << dpi << " DPI)\n";
    } else {
        out << "DPI level: not reported yet\n";
    }
    if (batteryLevel >= 0) {
        out << "Battery: " << BatteryPercentage(config.battery, batteryLevel) << " %";
        if (ChargeOfLevel(config.battery, batteryLevel) == BatteryCharge::Low) out << " (low)";
        out << batteryNote << "\n";
    } else {
        out << "Battery: unknown\n";
    }
    return out.str();
}

}  // namespace korvane
