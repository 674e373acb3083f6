/*
 * Encodes a profile into commands sent through the transport and tells each result to the result
 * listeners. Every public send holds a LinkActivity scope. Send also keeps the config busy and
 * sending() true. Inside Send, the active level, lighting and breathing are stored in
 * deviceState_, then the buttons are uploaded, then each level's colour and DPI, then the mode,
 * and finally the active level again. Comparing deviceState_ with lastSentState_ decides whether a
 * 125 Hz rate first goes out as 250 Hz, with a timed follow-up.
 */
#include "device/profile_apply.h"

#include "configuration/profile_files.h"
#include "configuration/settings.h"
#include "device/button_upload.h"
#include "device/level_encoding.h"

namespace korvane {

namespace {

ApplyResult ResultOf(bool acknowledged) {
    return acknowledged ? ApplyResult::Acknowledged : ApplyResult::NotAcknowledged;
}

}  // namespace

SaveResult StoreProfilesForApply(DeviceConfig& config, bool makeCurrent,
                                 const std::function<void(const PointerSettings&)>& pointer) {
    // Without makeCurrent the result starts empty and collects only the profile files' failures.
    SaveResult saved =
        makeCurrent ? StoreCurrentProfile(config, config.editedProfile) : SaveResult{};
    if (pointer) pointer(config.edited().pointer);
    saved.add(SaveProfiles(config, AllProfiles));
    return saved;
}

ProfileApplier::ProfileApplier(DeviceConfig& config, Transport& transport, EventLoop& loop,
                               BeforeApply beforeApply, LinkActivity& activity)
    : config_(config),
      transport_(transport),
      loop_(loop),
      beforeApply_(std::move(beforeApply)),
      activity_(activity),
      followUp_(loop.CreateTimer()),
      arrivalPause_(loop.CreateTimer()) {
    followUp_->setInterval(FollowUpMs);
    followUp_->setHandler([this] { SendPendingFollowUp(); });
    // This timer does no work of its own: its first tick disables it, which is the end that
    // FinishArrivalPause waits for.
    arrivalPause_->setHandler([this] { arrivalPause_->setEnabled(false); });
}

bool ProfileApplier::UploadButton(const ProfileRecord& profile, int button) {
    for (const DeviceCommand& command : ButtonCommands(profile.buttons[button].action, button)) {
        // The first failed command ends the upload, and the rest of that button's commands are not
        // sent.
        if (!transport_.SendCommand(command)) return false;
    }
    return true;
}

bool ProfileApplier::SendLevelColour(const ProfileRecord& profile, int level) {
    const DeviceColour colour = CorrectColour(ScaleColour(LevelColour(profile, level)));
    const std::uint8_t dpiCode = DpiCode(profile.dpiLevels[level].dpiIndex);
    // Level 2 fills bytes 9 to 12. They are recorded before the send, so the 125 Hz check sees
    // them even if the command fails.
    const std::size_t at = StateLevelOffset(level);
    deviceState_[at] = colour.red;
    deviceState_[at + 1] = colour.green;
    deviceState_[at + 2] = colour.blue;
    deviceState_[at + 3] = dpiCode;
    return transport_.SendCommand(CmdDpiLevel, static_cast<std::uint8_t>(level), colour.red,
                                  colour.green, colour.blue, dpiCode);
}

bool ProfileApplier::SendModeCommand(std::uint8_t reportRate) {
    return transport_.SendCommand(CmdMode, reportRate, deviceState_[StateLighting],
                                  deviceState_[StateBreathing]);
}

void ProfileApplier::ForgetDeviceState() {
    // Byte 0 of the next state is always a level below 6, so it never equals 0xFF, and the next
    // apply always finds a change.
    lastSentState_.fill(0xFF);
    deviceState_.fill(0);
}

std::optional<ApplyResult> ProfileApplier::SendPendingFollowUp() {
    if (!followUp_->enabled()) return std::nullopt;
    // The follow-up stays pending, and the caller gets Refused.
    if (activity_.busy()) return ApplyResult::Refused;
    const LinkActivity::Scope scope(activity_);
    // Disabled before sending, so the timer cannot fire again while the event loop runs inside the
    // send.
    followUp_->setEnabled(false);
    // sentReportRate_ is the profile's validated rate, so the 125 Hz that the apply replaced with
    // 250 Hz goes out now.
    const ApplyResult result = ResultOf(SendModeCommand(sentReportRate_));
    results_.Notify(SendKind::FollowUp, result);
    return result;
}

void ProfileApplier::ShortenFollowUp() {
    // With no follow-up pending, nothing happens.
    if (followUp_->enabled()) followUp_->restart(FollowUpShortMs);
}

ApplyResult ProfileApplier::ApplyProfile(bool makeCurrent) {
    return Apply(makeCurrent, [] { return true; });
}

ApplyResult ProfileApplier::ApplyAfterArrival(int pauseMs, const std::function<bool()>& present) {
    // Timed from here, so that the BeforeApply's saving is part of the pause.
    arrivalPause_->restart(pauseMs);
    return Apply(false, [&] { return FinishArrivalPause(present); });
}

ApplyResult ProfileApplier::SendProfile(const ProfileRecord& profile) {
    const LinkActivity::Scope scope(activity_);
    const ApplyResult result = ResultOf(Send(profile, [] { return true; }));
    results_.Notify(SendKind::Switch, result);
    return result;
}

ApplyResult ProfileApplier::Apply(bool makeCurrent, const std::function<bool()>& ready) {
    const LinkActivity::Scope scope(activity_);
    bool sent = false;
    // An edited index outside 0 to ProfileCount-1 runs no BeforeApply, sends nothing, and is told
    // as not acknowledged.
    if (config_.editedProfile >= 0 && config_.editedProfile < ProfileCount) {
        sent = Send(config_.edited(), [&] {
            // Replaced on every apply that gets this far; it is empty when no BeforeApply was
            // given.
            lastSave_ = beforeApply_ ? beforeApply_(makeCurrent) : SaveResult{};
            return ready();
        });
    }
    const ApplyResult result = ResultOf(sent);
    results_.Notify(SendKind::Apply, result);
    return result;
}

bool ProfileApplier::FinishArrivalPause(const std::function<bool()>& present) {
    while (!loop_.terminating() && present() && arrivalPause_->enabled()) loop_.RunOnce();
    arrivalPause_->setEnabled(false);
    // Checked again because the pause may have ended with the receiver gone or shutdown begun.
    return !loop_.terminating() && present();
}

bool ProfileApplier::Send(const ProfileRecord& profile, const std::function<bool()>& beforeSend) {
    ConfigBusyGuard busy(config_);
    followUp_->setEnabled(false);
    // Any pending follow-up is dropped, and the interval is set back to 15 s so that a follow-up
    // armed by this send waits the full time.
    followUp_->setInterval(FollowUpMs);
    sending_.Set(true);
    if (!beforeSend()) {
        // Cleared on this early exit too, so the windows take input again.
        sending_.Set(false);
        return false;
    }

    deviceState_[StateActiveLevel] = static_cast<std::uint8_t>(ValidLevel(profile.currentDpiLevel));
    deviceState_[StateLighting] = LightingByte(profile);
    deviceState_[StateBreathing] = BreathingByte(profile);
    sentReportRate_ = ValidReportRate(profile.reportRate);

    bool followUp = false;
    const bool sent = SendProfileCommands(profile, followUp);
    if (sent && followUp) followUp_->setEnabled(true);
    // Recorded even after a failed command, so the next apply compares against what this one tried
    // to send.
    lastSentState_ = deviceState_;
    sending_.Set(false);
    return sent;
}

bool ProfileApplier::SendProfileCommands(const ProfileRecord& profile, bool& followUp) {
    bool sent = true;
    for (int b = 0; b < ButtonCount && sent; ++b) sent = UploadButton(profile, b);
    // This wait also runs after a failed button upload.
    loop_.Sleep(ButtonsStoredSleepMs);
    for (int level = 0; level < DpiLevelCount && sent; ++level)
        sent = SendLevelColour(profile, level);
    if (!sent) return false;

    std::uint8_t rate = sentReportRate_;
    // The 250 Hz step happens only when deviceState_ differs from the last send. Sending an
    // unchanged profile again at 125 Hz sends 125 Hz at once, with no follow-up.
    if (rate == Rate125 && deviceState_ != lastSentState_) {
        // The device first gets 250 Hz; the follow-up lowers it to 125 Hz later.
        rate = Rate250;
        followUp = true;
    }
    // The active level goes last, after the mode. For example, a currentDpiLevel of 9 is read as
    // level 0, so level 0 is sent again.
    return SendModeCommand(rate) && SendLevelColour(profile, ValidLevel(profile.currentDpiLevel));
}

}  // namespace korvane
