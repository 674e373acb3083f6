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
#include "device/link_activity.h"
#include "device/notifier.h"
#include "device/transport.h"
#include "files/file_error.h"
#include "loop/event_loop.h"

namespace korvane {

inline constexpr int FollowUpMs = 15000;
inline constexpr int FollowUpShortMs = 100;
inline constexpr int ButtonsStoredSleepMs = 100;

// What the program does in an apply before its first byte (the apply's `makeCurrent` is
// given): storing and saving the profiles and setting the pointer settings. It returns which
// files could not be written.
using BeforeApply = std::function<SaveResult(bool makeCurrent)>;

// The usual work of a BeforeApply, in the apply's order: with `makeCurrent` the edited profile
// becomes the current one (written to config.ini), `pointer` gets the edited profile's pointer
// settings, then the five profile files are written.
SaveResult StoreProfilesForApply(DeviceConfig& config, bool makeCurrent,
                                 const std::function<void(const PointerSettings&)>& pointer = {});

class ProfileApplier {
public:
    using ResultNotifier = Notifier<SendKind, ApplyResult>;

    ProfileApplier(DeviceConfig& config, Transport& transport, EventLoop& loop,
                   BeforeApply beforeApply, LinkActivity& activity);

    // Runs the BeforeApply and sends the edited profile now. The first command without an
    // echo ends the sending. The result (acknowledged or not) is returned and told to the
    // result listeners; lastSave() says which files could not be written.
    ApplyResult ApplyProfile(bool makeCurrent);
    // The apply at a receiver's arrival (not made current), whose first command goes out
    // `pauseMs` after the call at the earliest, for the receiver to settle. The pause is part of
    // the send: sending() is true from its start, the BeforeApply runs first in it, then the
    // event loop runs as in the echo waits. When the receiver goes (`present` turns false) or
    // the program ends during the pause, the apply ends there: nothing is sent, and it is told
    // as not acknowledged.
    ApplyResult ApplyAfterArrival(int pauseMs, const std::function<bool()>& present);
    const SaveResult& lastSave() const { return lastSave_; }
    // Sends `profile` as the apply does, without the BeforeApply: nothing is saved, and the
    // current and edited profiles are left alone; told to the result listeners as a switch.
    ApplyResult SendProfile(const ProfileRecord& profile);

    // True while a profile goes out (an apply or a switch); told synchronously before the
    // first byte and after the last, so the windows take no input in between.
    bool sending() const { return sending_.get(); }
    [[nodiscard]] Subscription SubscribeSending(std::function<void(const bool& sending)> listener) {
        return sending_.Subscribe(std::move(listener));
    }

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
    // An apply of the edited profile that starts sending, after its BeforeApply, only when
    // `ready` returns true.
    ApplyResult Apply(bool makeCurrent, const std::function<bool()>& ready);
    // Runs the event loop until the arrival's pause has ended; false when `present` turned false
    // or the program began to end before then.
    bool FinishArrivalPause(const std::function<bool()>& present);
    // Sends `profile` while sending() is true; `beforeSend` runs first, inside the same guard,
    // and nothing is sent when it returns false.
    bool Send(const ProfileRecord& profile, const std::function<bool()>& beforeSend);
    bool SendProfileCommands(const ProfileRecord& profile, bool& followUp);

    DeviceConfig& config_;
    Transport& transport_;
    EventLoop& loop_;
    BeforeApply beforeApply_;
    LinkActivity& activity_;
    ResultNotifier results_;
    Observable<bool> sending_{false};
    std::unique_ptr<Timer> followUp_;      // sends the mode again after an apply at 125 Hz
    std::unique_ptr<Timer> arrivalPause_;  // ends the pause before an arrival's apply
    DeviceState deviceState_{};
    DeviceState lastSentState_{};
    std::uint8_t sentReportRate_ = Rate500;
    SaveResult lastSave_;
};

}  // namespace korvane
