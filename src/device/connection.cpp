/*
 * Drives the receiver's lifecycle from the HID controller's callbacks. An arrival checks the
 * receiver out, resets the applier and the battery, and applies the edited profile. An unplug
 * checks it back in and looks for another. Each of these ends by publishing the connection state
 * and firmware text. Nothing happens before setAppStarted or while the loop is terminating, and
 * while LinkActivity is busy, enumerations and arrivals are only marked deferred for
 * RunDeferredEnumeration.
 */
#include "device/connection.h"

#include "device/receiver_signature.h"

namespace korvane {

Connection::Connection(DeviceConfig& config, HidController& controller, EventLoop& loop,
                       OpenDevice& open, ProfileApplier& applier, BatteryMonitor& battery,
                       LinkActivity& activity)
    : config_(config),
      controller_(controller),
      loop_(loop),
      open_(open),
      applier_(applier),
      battery_(battery),
      activity_(activity) {}

bool Connection::IsOurReceiver(const HidDevice& device) const {
    return IsReceiver(&device, config_.vendorId, config_.productId);
}

void Connection::UpdateConnectionState() {
    if (open_.isOpen()) {
        firmwareText_.Set(FirmwareVersionText(open_.device->attributes().versionNumber));
        state_.Set(ConnectionState::Connected);
        return;
    }
    firmwareText_.Set({});
    // With no receiver open, the last check-out refusal picks the state. A failed open shows as
    // NoReceiver, the same as no receiver at all.
    switch (refusal_) {
        case CheckOutRefusal::InUse:
            state_.Set(ConnectionState::InUse);
            break;
        case CheckOutRefusal::NoPermission:
            state_.Set(ConnectionState::NoPermission);
            break;
        case CheckOutRefusal::None:
        case CheckOutRefusal::OpenFailed:
            state_.Set(ConnectionState::NoReceiver);
            break;
    }
}

void Connection::Enumerate() {
    if (activity_.busy()) {
        enumerationDeferred_ = true;
        return;
    }
    controller_.enumerate([this](HidDevice& device) { return HidCtrlEnumerate(device); });
}

bool Connection::RunDeferredEnumeration() {
    if (!enumerationDeferred_) return false;
    enumerationDeferred_ = false;
    // A receiver may have been taken in the meantime. True is still returned, so the caller checks
    // again for further deferred work.
    if (!open_.isOpen()) Enumerate();
    return true;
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
    // Guards against taking a second receiver, or the same one twice.
    if (!Active() || open_.isOpen() || !IsOurReceiver(device)) return;
    if (activity_.busy()) {
        // Taking it now would nest its apply in the send that is waiting.
        enumerationDeferred_ = true;
        return;
    }
    // Held until the arrival has finished, the apply included, so sends and enumerations asked for
    // meanwhile see the link busy.
    const LinkActivity::Scope scope(activity_);
    HidDevice* taken = controller_.checkOutByCallback(
        [this](HidDevice& candidate) { return IsOurReceiver(candidate); });
    open_.device = taken;
    // A device can be checked out without being open; it is then handed back, and the controller's
    // refusal is kept for the state.
    if (!open_.isOpen()) {
        if (taken) controller_.checkIn(*taken);
        open_.device = nullptr;
        refusal_ = controller_.checkOutRefusal();
        UpdateConnectionState();
        return;
    }
    refusal_ = CheckOutRefusal::None;

    // The new receiver starts from nothing: the next send sees every setting as changed, no old
    // follow-up is sent, and battery readings start over.
    applier_.ForgetDeviceState();
    applier_.StopFollowUp();
    battery_.Reset();
    const int pauseMs = controller_.deviceThreadSleepMs();
    if (applyOnArrival_) {
        // The pause before the first command is spent in the apply's send, running the event
        // loop: the windows wait as in the echo waits and may use the time.
        applier_.ApplyAfterArrival(pauseMs, [this, taken] { return open_.is(*taken); });
    } else {
        loop_.Sleep(pauseMs);
    }
    // Unplugged during the apply: the unplug has already told the state.
    if (open_.device != taken) return;
    UpdateConnectionState();
}

void Connection::HidCtrlDeviceUnplug(HidDevice& device) {
    // Only an unplug of the receiver this connection holds is handled.
    if (!Active() || open_.device != &device) return;
    controller_.checkIn(device);
    open_.device = nullptr;
    applier_.StopFollowUp();
    battery_.StopFullTimer();
    UpdateConnectionState();
    // Looks for another plugged-in receiver at once; this is deferred if the link is busy.
    Enumerate();
}

}  // namespace korvane
