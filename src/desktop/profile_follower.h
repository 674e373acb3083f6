#pragma once
// The profile follows the active application: while a window of the program that a profile's
// exePath names is active, that profile is on the mouse; when focus leaves it, the current
// profile is sent again. The switch is transient (nothing is saved, the current profile stays
// current), never happens while the main window is shown or a send runs, and at most once a
// second: changes in between are followed when the second is over.

#include <filesystem>
#include <functional>
#include <memory>

#include "configuration/device_config.h"
#include "device/apply_result.h"
#include "loop/event_loop.h"

namespace korvane {

inline constexpr int FollowSwitchGapMs = 1000;
// The current profile, as the profile the active application asks for.
inline constexpr int FollowCurrentProfile = -1;

// The resolved absolute form of a profile's exePath, empty for a path that names nothing
// (empty or relative). A path that does not exist is kept in its normal form.
std::filesystem::path ResolvedExecutable(const std::filesystem::path& path);

// The profile bound to `executable` (0 to 4), or FollowCurrentProfile when none is or the
// current profile itself is.
int ProfileOfApplication(const DeviceConfig& config, const std::filesystem::path& executable);

class ProfileFollower {
public:
    struct Ports {
        std::function<bool()> mainWindowShown;
        std::function<bool()> sendRunning;
        // Sends a profile without saving anything (DeviceLink::SendProfile).
        std::function<ApplyResult(const ProfileRecord& profile)> send;
    };

    ProfileFollower(const DeviceConfig& config, EventLoop& loop, Ports ports);

    void OnActiveApplication(const std::filesystem::path& executable);
    // An apply sent the edited profile (an arrival's, a resume's or the user's): no switched
    // profile is on the mouse any more.
    void OnApplied();
    // The main window was hidden: the profile follows the active application again.
    void OnMainWindowHidden() { Follow(); }

    // The profile on the mouse by a switch, or FollowCurrentProfile.
    int switchedProfile() const { return onMouse_; }
    // What belongs on the mouse now: the switched profile, or the current one.
    const ProfileRecord& profileOnMouse() const { return Profile(onMouse_); }

private:
    void Follow();
    const ProfileRecord& Profile(int wanted) const;

    const DeviceConfig& config_;
    Ports ports_;
    std::unique_ptr<Timer> gap_;  // the second after a switch, or a wait for a send to end
    std::filesystem::path active_;
    int onMouse_ = FollowCurrentProfile;
};

}  // namespace korvane
