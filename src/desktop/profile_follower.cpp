/*
 * Switches the mouse to the profile whose executable matches the active application, and back to
 * the current profile otherwise. Paths are compared after weakly_canonical, so symbolic links and
 * dot segments match. Follow waits while the main window is shown, and it sends at most one switch
 * per FollowSwitchGapMs. A running send or a refusal retries after the gap.
 */
#include "desktop/profile_follower.h"

#include <system_error>

#include "configuration/byte_image.h"

namespace korvane {

// An empty or relative path gives an empty result, which never matches; when resolving fails the
// lexically normal form is used.
std::filesystem::path ResolvedExecutable(const std::filesystem::path& path) {
    if (path.empty() || !path.is_absolute()) return {};
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    if (error) return path.lexically_normal();
    return resolved;
}

int ProfileOfApplication(const DeviceConfig& config, const std::filesystem::path& executable) {
    if (!config.followApplications) return FollowCurrentProfile;
    const std::filesystem::path active = ResolvedExecutable(executable);
    if (active.empty()) return FollowCurrentProfile;
    for (int p = 0; p < ProfileCount; ++p) {
        const std::u16string exePath = config.profiles[static_cast<std::size_t>(p)].exePath.get();
        if (ResolvedExecutable(std::filesystem::path(Utf16ToUtf8(exePath))) != active) continue;
        // The first matching profile wins, and the current profile counts as no switch.
        return p == config.currentProfile ? FollowCurrentProfile : p;
    }
    return FollowCurrentProfile;
}

ProfileFollower::ProfileFollower(const DeviceConfig& config, EventLoop& loop, Ports ports)
    : config_(config), ports_(std::move(ports)), gap_(loop.CreateTimer()) {
    gap_->setInterval(FollowSwitchGapMs);
    gap_->setHandler([this] {
        gap_->setEnabled(false);
        Follow();
    });
}

void ProfileFollower::OnActiveApplication(const std::filesystem::path& executable) {
    active_ = executable;
    Follow();
}

// An apply puts the current profile on the mouse.
void ProfileFollower::OnApplied() {
    onMouse_ = FollowCurrentProfile;
    Follow();
}

void ProfileFollower::Follow() {
    if (gap_->enabled() || ports_.mainWindowShown()) return;
    const int wanted = ProfileOfApplication(config_, active_);
    if (wanted == onMouse_) return;
    if (ports_.sendRunning()) {
        gap_->restart(FollowSwitchGapMs);
        return;
    }
    if (ports_.send(Profile(wanted)) == ApplyResult::Refused) {
        gap_->restart(FollowSwitchGapMs);
        return;
    }
    onMouse_ = wanted;
    gap_->restart(FollowSwitchGapMs);
}
// FollowCurrentProfile stands for currentProfile.
const ProfileRecord& ProfileFollower::Profile(int wanted) const {
    const int p = wanted == FollowCurrentProfile ? config_.currentProfile : wanted;
    return config_.profiles[static_cast<std::size_t>(p)];
}

}  // namespace korvane
