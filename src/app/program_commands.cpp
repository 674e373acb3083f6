// The running program's side of korvanectl's requests.

#include <cstdio>

#include "app/instance_commands.h"
#include "app/program.h"
#include "desktop/battery_estimate.h"
#include "desktop/battery_history.h"
#include "platform/core/process_paths.h"
#include "pointer/pointer_session.h"

namespace korvane {

std::string Program::BatteryNote() const {
    const auto estimate = EstimateFromHistory(config_.battery, *batteryHistory_,
                                              ReceiverKeyOf(link_->receiverAttributes()));
    // Without an estimate the battery line gets no ending.
    if (!estimate) return {};
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.2f", estimate->pointsPerHour);
    // A positive msToLow means the time runs down to BatteryLowPercentage; otherwise it runs to
    // empty.
    return " \u00B7 " + Utf16ToUtf8(TimeLeftText(Language::English, TimeLeftMs(*estimate))) +
           (estimate->msToLow > 0 ? " (to " + std::to_string(BatteryLowPercentage) + " %"
                                  : " (to empty") +
           "; falling " + rate + " points an hour)";
}

CommandReply Program::ServeCommand(const CommandRequest& request) {
    // The shared verbs see the program as editing while the main window shows, a dialog runs or
    // the link sends.
    const bool editing = form_->isVisible() || form_->dialogRunning() || link_->sending();
    const std::string pointerNote =
        "Pointer settings to the desktop: " +
        PointerSessionText(config_.pointerSettingsToDesktop, pointerDesktop_.kind,
                           pointerDesktop_.desktop.get()) +
        "\n";
    // The qualified name calls the free function, not this member.
    return korvane::ServeCommand(
        request, {config_, *link_, editing, ComparableFolder(config_.paths.settingsDir),
                  BatteryNote(), pointerNote});
}

}  // namespace korvane
