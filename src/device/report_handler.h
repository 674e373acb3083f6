#pragma once
// The reports the receiver sends on its own: 'b' follow-up trigger, 'u' battery reading,
// 'v' DPI level changed on the mouse.

#include "configuration/device_config.h"
#include "device/battery_monitor.h"
#include "device/device_command.h"
#include "device/device_ui.h"
#include "device/profile_apply.h"

namespace korvane {

class ReportHandler {
public:
    ReportHandler(DeviceConfig& config, ProfileApplier& applier, BatteryMonitor& battery,
                  MainWindowControl& mainWindow)
        : config_(config), applier_(applier), battery_(battery), mainWindow_(mainWindow) {}

    // Any byte values are accepted; reports of other codes are left to the echo test.
    void HandleReport(const DeviceReport& report);

private:
    void OnDpiLevel(std::uint8_t level);

    DeviceConfig& config_;
    ProfileApplier& applier_;
    BatteryMonitor& battery_;
    MainWindowControl& mainWindow_;
};

}  // namespace korvane
