/*
 * Owns the link's parts and routes between them. The transport hands each report to the report
 * handler, the controller's events reach the connection, and LinkActivity's idle signal first runs
 * deferred work, then tells the idle listeners. Apply requests made while busy keep only the
 * newest makeCurrent flag, whereas switches are refused outright.
 */
#include "device/device_link.h"

#include <utility>

namespace korvane {

// open_ and activity_ are declared before transport_, applier_ and connection_, so they exist when
// those parts receive references to them.
DeviceLink::DeviceLink(DeviceConfig& config, HidController& controller, EventLoop& loop,
                       BeforeApply beforeApply)
    : controller_(controller),
      transport_(loop, open_, activity_),
      battery_(config.battery, loop),
      applier_(config, transport_, loop, std::move(beforeApply), activity_),
      reports_(config, applier_, battery_),
      connection_(config, controller, loop, open_, applier_, battery_, activity_) {
    transport_.setReportHandler(
        [this](const DeviceReport& report) { reports_.HandleReport(report); });
    activity_.setIdleHandler([this] {
        RunDeferred();
        idle_.Notify();
    });
    controller_.setEvents(this);
}

DeviceLink::~DeviceLink() {
    controller_.setEvents(nullptr);
    if (open_.device) controller_.checkIn(*open_.device);
}

void DeviceLink::Start() {
    connection_.setAppStarted(true);
    if (!open_.isOpen()) connection_.Enumerate();
}

ApplyResult DeviceLink::ApplyProfile(bool makeCurrent) {
    if (activity_.busy()) {
        deferredApply_ = makeCurrent;
        return ApplyResult::Deferred;
    }
    return applier_.ApplyProfile(makeCurrent);
}

ApplyResult DeviceLink::SendProfile(const ProfileRecord& profile) {
    if (activity_.busy()) return ApplyResult::Refused;
    return applier_.SendProfile(profile);
}

void DeviceLink::HidCtrlDeviceUnplug(HidDevice& device) {
    // A kept apply for the receiver being unplugged is dropped and reported as not acknowledged,
    // so every apply request ends with a result.
    if (connection_.appStarted() && open_.device == &device && deferredApply_) {
        deferredApply_.reset();
        applier_.results().Notify(SendKind::Apply, ApplyResult::NotAcknowledged);
    }
    connection_.HidCtrlDeviceUnplug(device);
}

void DeviceLink::HidCtrlDeviceData(HidDevice& device, std::uint8_t reportId,
                                   std::span<const std::uint8_t> data) {
    if (connection_.appStarted()) transport_.OnDeviceData(device, reportId, data);
}

void DeviceLink::RunDeferred() {
    // A receiver to take comes first: a kept apply then reaches it, or fails at once.
    for (;;) {
        if (connection_.RunDeferredEnumeration()) continue;
        if (!deferredApply_) return;
        // deferredApply_ is cleared before the apply runs, so a request made during it is kept as
        // a new one instead of being lost.
        const bool makeCurrent = *std::exchange(deferredApply_, std::nullopt);
        applier_.ApplyProfile(makeCurrent);
    }
}

}  // namespace korvane
