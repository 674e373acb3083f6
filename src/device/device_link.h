#pragma once
// The device link as the main window owns it: the open device, the transport, the apply
// sequence, report handling, battery readings and the connection lifecycle, wired to the HID
// controller's events.

#include <cstdint>
#include <span>

#include "configuration/device_config.h"
#include "device/battery_monitor.h"
#include "device/connection.h"
#include "device/device_ui.h"
#include "loop/event_loop.h"
#include "device/hid_device.h"
#include "device/open_device.h"
#include "device/profile_apply.h"
#include "device/report_handler.h"
#include "device/transport.h"

namespace korvane {

class DeviceLink : public HidControllerEvents {
public:
    DeviceLink(DeviceConfig& config, HidController& controller, EventLoop& loop, DeviceUi ui);
    ~DeviceLink() override;
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // Start-up has completed: take a receiver that is already plugged in.
    void Start();

    void HidCtrlArrival(HidDevice& device) override { connection_.HidCtrlArrival(device); }
    void HidCtrlDeviceUnplug(HidDevice& device) override {
        connection_.HidCtrlDeviceUnplug(device);
    }
    void HidCtrlDeviceData(HidDevice& device, std::uint8_t reportId,
                           std::span<const std::uint8_t> data) override;

    bool isOpen() const { return open_.isOpen(); }
    Transport& transport() { return transport_; }
    ProfileApplier& applier() { return applier_; }
    BatteryMonitor& battery() { return battery_; }
    Connection& connection() { return connection_; }

private:
    HidController& controller_;
    OpenDevice open_;
    Transport transport_;
    BatteryMonitor battery_;
    ProfileApplier applier_;
    ReportHandler reports_;
    Connection connection_;
};

}  // namespace korvane
