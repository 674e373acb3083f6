#pragma once
// Encoding the edited profile into commands and sending them: the apply sequence and the
// report-rate follow-up.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "configuration/device_config.h"
#include "device/apply_result.h"
#include "device/device_state.h"
#include "device/device_ui.h"
#include "device/link_activity.h"
#include "device/notifier.h"
#include "device/transport.h"
#include "files/file_error.h"
#include "loop/event_loop.h"

namespace korvane {

inline constexpr int FollowUpMs = 15000;
inline constexpr int FollowUpShortMs = 100;
inline constexpr int ButtonsStoredSleepMs = 100;

class ProfileApplier {
public:
    using ResultNotifier = Notifier<SendKind, ApplyResult>;

    ProfileApplier(DeviceConfig& config, Transport& transport, EventLoop& loop, DeviceUi ui,
                   LinkActivity& activity);

    // Writes the five profile files and sends the edited profile now. `makeCurrent` also makes
    // it the current profile. The first command without an echo ends the sending. The result
    // (acknowledged or not) is returned and told to the result listeners; lastSave() says
    // which files could not be written.
    ApplyResult ApplyProfile(bool makeCurrent);
    const SaveResult& lastSave() const { return lastSave_; }
    // Sends `profile` as the apply does, but saves nothing, sets no pointer settings and
    // leaves the current and edited profiles alone; told to the result listeners as a switch.
    ApplyResult SendProfile(const ProfileRecord& profile);

    bool UploadButton(const ProfileRecord& profile, int button);
    bool SendLevelColour(const ProfileRecord& profile, int level);
    bool SendModeCommand(std::uint8_t reportRate);

    // Device arrival: the next apply must see a change.
    void ForgetDeviceState();
    void StopFollowUp() { followUp_->setEnabled(false); }
    // The follow-up timer's handler, and at shutdown: a pending follow-up goes out at once and
    // its result is told to the result listeners. Nothing when none is pending; refused (and
    // still pending) while another send waits.
    std::optional<ApplyResult> SendPendingFollowUp();
    // A 'b' report: a pending follow-up goes out 100 ms later.
    void ShortenFollowUp();

    bool followUpPending() const { return followUp_->enabled(); }
    ResultNotifier& results() { return results_; }

private:
    bool Apply(bool makeCurrent);
    // Sends `profile` with the window disabled; `save` runs first, inside the same guard.
    bool Send(const ProfileRecord& profile, const std::function<void()>& save);
    bool SendProfileCommands(const ProfileRecord& profile, bool& followUp);

    DeviceConfig& config_;
    Transport& transport_;
    EventLoop& loop_;
    DeviceUi ui_;
    LinkActivity& activity_;
    ResultNotifier results_;
    std::unique_ptr<Timer> followUp_;  // sends the mode again after an apply at 125 Hz
    DeviceState deviceState_{};
    DeviceState lastSentState_{};
    std::uint8_t sentReportRate_ = Rate500;
    SaveResult lastSave_;
};

}  // namespace korvane
