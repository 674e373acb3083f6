#pragma once
// The connection lifecycle: taking the receiver when it is found or plugged in, configuring it,
// releasing it when it is unplugged, and keeping the connection state and firmware text that
// the user interface follows (the main window shows and closes by the state).

#include <functional>
#include <string>

#include "configuration/device_config.h"
#include "device/battery_monitor.h"
#include "device/hid_device.h"
#include "device/link_activity.h"
#include "device/notifier.h"
#include "device/open_device.h"
#include "device/profile_apply.h"
#include "loop/event_loop.h"

namespace korvane {

enum class ConnectionState {
    NoReceiver,    // none was found (or start-up has not completed)
    Connected,     // the receiver is open
    InUse,         // a receiver is there, but another running program holds it
    NoPermission,  // a receiver is there, but this user may not open it
};

class Connection {
public:
    Connection(DeviceConfig& config, HidController& controller, EventLoop& loop, OpenDevice& open,
               ProfileApplier& applier, BatteryMonitor& battery, LinkActivity& activity);

    // Called at start-up and after every arrival and unplug: the tray icon, the Config item
    // and the firmware version follow the state and text it sets.
    void UpdateConnectionState();
    ConnectionState state() const { return state_.get(); }
    [[nodiscard]] Subscription SubscribeState(
        std::function<void(const ConnectionState& state)> listener) {
        return state_.Subscribe(std::move(listener));
    }
    // The open receiver's firmware version, empty while none is open.
    const std::string& firmwareText() const { return firmwareText_.get(); }
    [[nodiscard]] Subscription SubscribeFirmwareText(
        std::function<void(const std::string& text)> listener) {
        return firmwareText_.Subscribe(std::move(listener));
    }

    void setAppStarted(bool started) { appStarted_ = started; }
    bool appStarted() const { return appStarted_; }
    // Whether an arrival applies the edited profile; korvanectl applies by itself.
    void setApplyOnArrival(bool apply) { applyOnArrival_ = apply; }

    // Takes a receiver that is plugged in. While the link is busy this waits for
    // RunDeferredEnumeration, so that the new receiver's apply does not nest in another send.
    void Enumerate();
    // Runs an enumeration kept while the link was busy; false when none was kept.
    bool RunDeferredEnumeration();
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
    LinkActivity& activity_;
    Observable<ConnectionState> state_{ConnectionState::NoReceiver};
    Observable<std::string> firmwareText_;
    CheckOutRefusal refusal_ = CheckOutRefusal::None;
    bool appStarted_ = false;
    bool applyOnArrival_ = true;
    bool enumerationDeferred_ = false;
};

}  // namespace korvane
