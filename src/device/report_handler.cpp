/*
 * Dispatches the receiver's own reports on their first byte to the profile applier, the battery
 * monitor or the DPI level bookkeeping in the shared DeviceConfig.
 */
#include "device/report_handler.h"

#include "configuration/settings.h"

namespace korvane {

void ReportHandler::HandleReport(const DeviceReport& report) {
    switch (report[0]) {
        case ReportFollowUp:
            applier_.ShortenFollowUp();
            break;
        case ReportBattery:
            battery_.OnReading(report[1]);
            break;
        case ReportDpiLevel:
            OnDpiLevel(report[1]);
            break;
        default:
            break;
    }
}

void ReportHandler::OnDpiLevel(std::uint8_t level) {
    // Out-of-range and repeated levels change nothing, so a repeated 'v' adds no notice and
    // notifies no one.
    if (level >= DpiLevelCount || level == config_.reportedDpiLevel) return;
    config_.reportedDpiLevel = level;
    config_.notices.add(WriteDpiSetting(config_));
    // While configBusy is set, only the reported level and its notice are kept; the profile's
    // active level stays as it was.
    if (config_.configBusy) return;
    ProfileRecord& current = config_.current();
    current.currentDpiLevel = level;
    if (config_.currentProfile == config_.editedProfile) editedLevel_.Notify();
}

}  // namespace korvane
