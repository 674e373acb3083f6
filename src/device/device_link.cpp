#include "device/device_link.h"

namespace korvane {

DeviceLink::DeviceLink(DeviceConfig& config, HidController& controller, EventLoop& loop,
                       DeviceUi ui)
    : controller_(controller),
      transport_(loop, open_),
      battery_(config.battery, loop),
      applier_(config, transport_, loop, ui),
      reports_(config, applier_, battery_, ui.mainWindow),
      connection_(config, controller, loop, open_, applier_, battery_, ui.mainWindow) {
    transport_.setReportHandler(
        [this](const DeviceReport& report) { reports_.HandleReport(report); });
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

void DeviceLink::HidCtrlDeviceData(HidDevice& device, std::uint8_t reportId,
                                   std::span<const std::uint8_t> data) {
    if (connection_.appStarted()) transport_.OnDeviceData(device, reportId, data);
}

}  // namespace korvane
