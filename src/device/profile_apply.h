#pragma once
// Encoding the edited profile into commands and sending them: the apply sequence and the
// report-rate follow-up.

#include <cstdint>
#include <memory>

#include "configuration/device_config.h"
#include "device/device_state.h"
#include "device/device_ui.h"
#include "loop/event_loop.h"
#include "device/transport.h"
#include "files/file_error.h"

namespace korvane {

inline constexpr int FollowUpMs = 15000;
inline constexpr int FollowUpShortMs = 100;
inline constexpr int ButtonsStoredSleepMs = 100;

class ProfileApplier {
public:
    ProfileApplier(DeviceConfig& config, Transport& transport, EventLoop& loop, DeviceUi ui);

    // Writes the five profile files and sends the edited profile. `makeCurrent` also makes it
    // the current profile. The first command without an echo ends the sending; the result
    // tells whether every command was acknowledged (the program itself shows nothing), and
    // lastSave() which files could not be written.
    bool ApplyProfile(bool makeCurrent);
    const SaveResult& lastSave() const { return lastSave_; }

    bool UploadButton(int button);
    bool SendLevelColour(int level);
    bool SendModeCommand(std::uint8_t reportRate);

    // Device arrival: the next apply must see a change.
    void ForgetDeviceState();
    void StopFollowUp() { followUp_->setEnabled(false); }
    // The follow-up timer's handler, and at shutdown: a pending follow-up goes out at once.
    void SendPendingFollowUp();
    // A 'b' report: a pending follow-up goes out 100 ms later.
    void ShortenFollowUp();

    bool followUpPending() const { return followUp_->enabled(); }
    Timer& followUpTimer() { return *followUp_; }
    const DeviceState& deviceState() const { return deviceState_; }
    const DeviceState& lastSentState() const { return lastSentState_; }

private:
    bool SendProfileCommands(const ProfileRecord& profile, bool& followUp);

    DeviceConfig& config_;
    Transport& transport_;
    EventLoop& loop_;
    DeviceUi ui_;
    std::unique_ptr<Timer> followUp_;  // TimerDeviceReportRate125
    DeviceState deviceState_{};
    DeviceState lastSentState_{};
    std::uint8_t sentReportRate_ = Rate500;
    SaveResult lastSave_;
};

}  // namespace korvane
