#include "device/connection.h"

#include "device/receiver_signature.h"

namespace korvane {

Connection::Connection(DeviceConfig& config, HidController& controller, EventLoop& loop,
                       OpenDevice& open, ProfileApplier& applier, BatteryMonitor& battery,
                       MainWindowControl& mainWindow)
    : config_(config),
      controller_(controller),
      loop_(loop),
      open_(open),
      applier_(applier),
      battery_(battery),
      mainWindow_(mainWindow) {}

bool Connection::IsOurReceiver(const HidDevice& device) const {
    return IsReceiver(&device, config_.vendorId, config_.productId);
}

ConnectionState Connection::state() const {
    if (!open_.isOpen()) return {};
    return {true, FirmwareVersionText(open_.device->attributes().versionNumber)};
}

void Connection::UpdateConnectionState() {
    const ConnectionState current = state();
    for (const auto& listener : listeners_) listener(current);
}

void Connection::Enumerate() {
    controller_.enumerate([this](HidDevice& device) { return HidCtrlEnumerate(device); });
}

bool Connection::HidCtrlEnumerate(HidDevice& device) {
    if (!Active()) return false;
    if (IsOurReceiver(device)) {
        HidCtrlArrival(device);
        if (open_.isOpen()) return false;
    }
    return true;
}

void Connection::HidCtrlArrival(HidDevice& device) {
    if (!Active() || open_.isOpen() || !IsOurReceiver(device)) return;
    open_.device = controller_.checkOutByCallback(
        [this](HidDevice& candidate) { return IsOurReceiver(candidate); });
    if (!open_.isOpen()) {
        if (open_.device) controller_.checkIn(*open_.device);
        open_.device = nullptr;
        return;
    }

    applier_.ForgetDeviceState();
    applier_.StopFollowUp();
    battery_.Reset();
    loop_.Sleep(controller_.deviceThreadSleepMs());
    if (applyOnArrival_) applier_.ApplyProfile(false);
    UpdateConnectionState();
    mainWindow_.ShowMainWindow(showOnArrival_);
    showOnArrival_ = false;
}

void Connection::HidCtrlDeviceUnplug(HidDevice& device) {
    if (!Active() || open_.device != &device) return;
    controller_.checkIn(device);
    open_.device = nullptr;
    applier_.StopFollowUp();
    battery_.StopFullTimer();
    UpdateConnectionState();
    mainWindow_.CloseMainWindow();
    Enumerate();
}

}  // namespace korvane
