#pragma once
// The connection lifecycle: taking the receiver when it is found or plugged in, configuring it,
// releasing it when it is unplugged, and telling subscribers about the change.

#include <functional>
#include <string>
#include <vector>

#include "configuration/device_config.h"
#include "device/battery_monitor.h"
#include "device/device_ui.h"
#include "loop/event_loop.h"
#include "device/hid_device.h"
#include "device/open_device.h"
#include "device/profile_apply.h"

namespace korvane {

struct ConnectionState {
    bool open = false;
    std::string firmwareVersion;  // empty while no device is open
};

class Connection {
public:
    using Listener = std::function<void(const ConnectionState& state)>;

    Connection(DeviceConfig& config, HidController& controller, EventLoop& loop, OpenDevice& open,
               ProfileApplier& applier, BatteryMonitor& battery, MainWindowControl& mainWindow);

    // Called at start-up and after every arrival and unplug: the tray icon, the Config item,
    // the firmware version and the window's visibility follow it.
    void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }
    void UpdateConnectionState();
    ConnectionState state() const;

    void setAppStarted(bool started) { appStarted_ = started; }
    bool appStarted() const { return appStarted_; }
    // Whether the first arrival shows the main window (false when started hidden).
    void setShowOnArrival(bool show) { showOnArrival_ = show; }
    // Whether an arrival applies the edited profile; korvanectl applies by itself.
    void setApplyOnArrival(bool apply) { applyOnArrival_ = apply; }

    void Enumerate();
    bool HidCtrlEnumerate(HidDevice& device);
    void HidCtrlArrival(HidDevice& device);
    void HidCtrlDeviceUnplug(HidDevice& device);

private:
    bool Active() const { return appStarted_ && !loop_.terminating(); }
    bool IsOurReceiver(const HidDevice& device) const;

    DeviceConfig& config_;
    HidController& controller_;
    EventLoop& loop_;
    OpenDevice& open_;
    ProfileApplier& applier_;
    BatteryMonitor& battery_;
    MainWindowControl& mainWindow_;
    std::vector<Listener> listeners_;
    bool appStarted_ = false;
    bool showOnArrival_ = true;
    bool applyOnArrival_ = true;
};

}  // namespace korvane
