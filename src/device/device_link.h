#pragma once
// The device link as the windows and korvanectl use it: taking the receiver, applying the
// edited profile, the report-rate follow-up, and the connection state, battery level and
// firmware text with their change notifications. Inside, it wires the transport, the apply
// sequence, report handling, battery readings and the connection lifecycle to the HID
// controller's events.
//
// Listeners are called on the user-interface thread, also in the middle of a send; they may
// ask for an apply (it is deferred while a send waits) but must not destroy the link.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "configuration/device_config.h"
#include "device/apply_result.h"
#include "device/battery_monitor.h"
#include "device/connection.h"
#include "device/frame_trace.h"
#include "device/hid_device.h"
#include "device/link_activity.h"
#include "device/link_states.h"
#include "device/notifier.h"
#include "device/open_device.h"
#include "device/profile_apply.h"
#include "device/report_handler.h"
#include "device/transport.h"
#include "loop/event_loop.h"

namespace korvane {

class DeviceLink : public HidControllerEvents, public LinkStates {
public:
    // `beforeApply` runs in every apply before its first byte (none: nothing does).
    DeviceLink(DeviceConfig& config, HidController& controller, EventLoop& loop,
               BeforeApply beforeApply);
    ~DeviceLink() override;
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // Start-up. The device events do nothing until Start.
    bool appStarted() const { return connection_.appStarted(); }
    // Whether an arrival applies the edited profile (korvanectl applies by itself).
    void setApplyOnArrival(bool apply) { connection_.setApplyOnArrival(apply); }
    // Every frame on the link goes to `trace` (nullptr: none).
    void setTrace(FrameTrace* trace) { transport_.setTrace(trace); }
    // Start-up has completed: takes a receiver that is already plugged in.
    void Start();

    // Runs the BeforeApply (which saves the five profiles, and with `makeCurrent` makes the
    // edited profile the current one) and sends the edited profile. While applyRunning() (a send
    // waits for its echo, e.g. the follow-up's) the apply is deferred: it runs as soon as that has
    // ended (the newest request wins; an unplug cancels it, which is reported as not acknowledged).
    // Every apply that ran or was cancelled, the arrival's included, ends with a notification to
    // the result listeners.
    ApplyResult ApplyProfile(bool makeCurrent);
    // Sends `profile` for a while without making it current: the BeforeApply does not run, so
    // nothing is saved and the current and edited profiles stay as they are, so after a crash the
    // user's profile is unchanged. Refused while applyRunning(); told as SendKind::Switch.
    ApplyResult SendProfile(const ProfileRecord& profile);
    // The mouse may have lost what it was sent (a resume from suspend): the next send sees a
    // change, as after an arrival.
    void ForgetDeviceState() { applier_.ForgetDeviceState(); }
    // True while an apply, the follow-up or an arrival is under way; requests that end the
    // program or destroy windows wait until it is false, which the idle listeners hear (they
    // must not send from there).
    bool applyRunning() const { return activity_.busy(); }
    [[nodiscard]] Subscription SubscribeIdle(std::function<void()> listener) {
        return idle_.Subscribe(std::move(listener));
    }
    // LinkStates
    bool sending() const override { return applier_.sending(); }
    [[nodiscard]] Subscription SubscribeSending(
        std::function<void(const bool& sending)> listener) override {
        return applier_.SubscribeSending(std::move(listener));
    }
    [[nodiscard]] Subscription SubscribeEditedLevel(std::function<void()> listener) override {
        return reports_.SubscribeEditedLevel(std::move(listener));
    }
    // Whether the 125 Hz follow-up of the last apply is still to be sent.
    bool followUpPending() const { return applier_.followUpPending(); }
    // Which files the last apply could not write.
    const SaveResult& lastSave() const { return applier_.lastSave(); }
    // Shutdown: sends a pending follow-up at once. Nothing when none is pending; refused while
    // another send waits (it stays pending).
    std::optional<ApplyResult> SendPendingFollowUp() { return applier_.SendPendingFollowUp(); }
    [[nodiscard]] Subscription SubscribeSendResults(
        std::function<void(SendKind kind, ApplyResult result)> listener) {
        return applier_.results().Subscribe(std::move(listener));
    }

    ConnectionState connectionState() const override { return connection_.state(); }
    bool connected() const { return connectionState() == ConnectionState::Connected; }
    [[nodiscard]] Subscription SubscribeConnectionState(
        std::function<void(const ConnectionState& state)> listener) override {
        return connection_.SubscribeState(std::move(listener));
    }
    // The raw battery level, -1 until the first reading after an arrival (see
    // BatteryPercentage and ChargeOfLevel).
    int batteryLevel() const { return battery_.level(); }
    [[nodiscard]] Subscription SubscribeBatteryLevel(
        std::function<void(const int& level)> listener) {
        return battery_.SubscribeLevel(std::move(listener));
    }
    // Every battery reading of the open receiver, before the average.
    [[nodiscard]] Subscription SubscribeBatteryReadings(
        std::function<void(const int& raw)> listener) {
        return battery_.SubscribeReadings(std::move(listener));
    }
    // The open receiver's vendor and product ID and release number; nothing while none is open.
    std::optional<HidAttributes> receiverAttributes() const {
        if (!open_.isOpen()) return std::nullopt;
        return open_.device->attributes();
    }
    // The open receiver's firmware version ("1.05"), empty while none is open.
    const std::string& firmwareText() const { return connection_.firmwareText(); }
    [[nodiscard]] Subscription SubscribeFirmwareText(
        std::function<void(const std::string& text)> listener) {
        return connection_.SubscribeFirmwareText(std::move(listener));
    }
    // The main window was hidden: the battery average may rise again at once.
    void OnMainWindowHidden() { battery_.OnMainWindowHidden(); }

    void HidCtrlArrival(HidDevice& device) override { connection_.HidCtrlArrival(device); }
    void HidCtrlDeviceUnplug(HidDevice& device) override;
    void HidCtrlDeviceData(HidDevice& device, std::uint8_t reportId,
                           std::span<const std::uint8_t> data) override;

private:
    void RunDeferred();

    HidController& controller_;
    OpenDevice open_;
    LinkActivity activity_;
    Transport transport_;
    BatteryMonitor battery_;
    ProfileApplier applier_;
    ReportHandler reports_;
    Connection connection_;
    std::optional<bool> deferredApply_;  // makeCurrent of the newest deferred request
    Notifier<> idle_;
};

}  // namespace korvane
