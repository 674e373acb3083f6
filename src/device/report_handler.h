#pragma once
// The reports the receiver sends on its own: 'b' follow-up trigger, 'u' battery reading,
// 'v' DPI level changed on the mouse.

#include "configuration/device_config.h"
#include "device/battery_monitor.h"
#include "device/device_command.h"
#include "device/notifier.h"
#include "device/profile_apply.h"

namespace korvane {

class ReportHandler {
public:
    ReportHandler(DeviceConfig& config, ProfileApplier& applier, BatteryMonitor& battery)
        : config_(config), applier_(applier), battery_(battery) {}

    // Any byte values are accepted; reports of other codes are left to the echo test.
    void HandleReport(const DeviceReport& report);
    // The mouse changed the active DPI level of the profile being edited.
    [[nodiscard]] Subscription SubscribeEditedLevel(std::function<void()> listener) {
        return editedLevel_.Subscribe(std::move(listener));
    }

private:
    void OnDpiLevel(std::uint8_t level);

    DeviceConfig& config_;
    ProfileApplier& applier_;
    BatteryMonitor& battery_;
    Notifier<> editedLevel_;
};

}  // namespace korvane
