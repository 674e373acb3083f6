#include "configuration/profile_files.h"

#include <cstring>
#include <system_error>

#include "configuration/checksum.h"
#include "configuration/printable_text.h"
#include "configuration/settings.h"
#include "files/damaged_file.h"
#include "files/export_file.h"
#include "files/read_file.h"
#include "files/replace_file.h"

namespace korvane {

namespace {

// The profile numbers that p names: all five for AllProfiles, one for 0 to 4, none otherwise.
std::pair<int, int> ProfileRange(int p) {
    // Returns a half-open range of profile numbers: AllProfiles gives 0 to 5, p=2 gives 2 to 3,
    // and any other value gives an empty range.
    if (p == AllProfiles) return {0, ProfileCount};
    if (p >= 0 && p < ProfileCount) return {p, p + 1};
    return {0, 0};
}

std::optional<ProfileRecord>& StandIn(DeviceConfig& config, int p) {
    return config.standInProfiles[static_cast<std::size_t>(p)];
}

// Whether the user changed a profile: the active DPI level follows the mouse's reports and the
// checksum follows the rest, so neither counts.
bool SameEdits(ProfileRecord a, ProfileRecord b) {
    // The records are copies, so clearing these fields here leaves the caller's profiles
    // untouched.
    a.currentDpiLevel = b.currentDpiLevel = 0;
    a.checksum = b.checksum = {};
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Replaces profile p by its default after its file was found missing, damaged or unreadable.
void ReplaceByDefault(DeviceConfig& config, int p, const FileContent& file) {
    const auto path = ProfilePath(config, p);
    ResetProfile(config, p);
    const auto hold = [&](FileNoticeKind kind, const std::string& why) {
        StandIn(config, p) = config.profiles[static_cast<std::size_t>(p)];
        config.notices.add({.kind = kind, .file = path, .detail = why, .profile = p});
    };
    if (file.state == FileContent::State::Unreadable) {
        hold(FileNoticeKind::ProfileUnreadable, file.reason);
        return;
    }
    if (file.read()) {
        const KeptFile kept = KeepDamagedFile(path);
        if (kept.kept.empty()) {
            hold(FileNoticeKind::ProfileNotKeptAside, kept.error);
            return;
        }
        config.notices.add({.kind = FileNoticeKind::ProfileKeptAside,
                            .file = path,
                            .kept = kept.kept,
                            .profile = p});
    }
    // This is reached for a missing file or one that was kept aside, and the default is written at
    // once.
    config.notices.add(SaveProfiles(config, p));
}

SaveResult WriteProfile(ProfileRecord& profile, const std::filesystem::path& path) {
    // The checksum is refreshed first, so the written file passes IsValidProfileImage on the next
    // load.
    StoreProfileChecksum(profile);
    return ReplaceFile(path, BytesOf(profile));
}

}  // namespace

std::filesystem::path ProfilePath(const DeviceConfig& config, int p) {
    if (p < 0 || p >= ProfileCount) return config.paths.profileDir();
    return config.paths.profileDir() / ("Default" + std::to_string(p + 1) + ".pro");
}

void ResetProfile(DeviceConfig& config, int p) {
    ConfigBusyGuard busy(config);
    const auto [first, last] = ProfileRange(p);
    for (int i = first; i < last; ++i) {
        config.profiles[static_cast<std::size_t>(i)] =
            DefaultProfile(i, config.sensitivityWorking, config.pointerWorking);
        StandIn(config, i).reset();
    }
}

SaveResult SaveProfiles(DeviceConfig& config, int p) {
    ConfigBusyGuard busy(config);
    const auto [first, last] = ProfileRange(p);
    SaveResult result;
    if (first == last) return result;
    std::error_code error;
    // A failure here is not reported on its own; the writes below then fail and are named in the
    // result.
    std::filesystem::create_directory(config.paths.profileDir(), error);
    for (int i = first; i < last; ++i) {
        auto& profile = config.profiles[static_cast<std::size_t>(i)];
        auto& standIn = StandIn(config, i);
        if (standIn && SameEdits(profile, *standIn)) continue;
        const SaveResult saved = WriteProfile(profile, ProfilePath(config, i));
        if (saved) standIn.reset();
        result.add(saved);
    }
    return result;
}

bool IsValidProfileImage(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != sizeof(ProfileRecord)) return false;
    ProfileRecord record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return HasValidChecksum(record);
}

void LoadProfiles(DeviceConfig& config, int p) {
    ConfigBusyGuard busy(config);
    if (p > ProfileCount - 1) return;
    const auto [first, last] = ProfileRange(p);
    for (int i = first; i < last; ++i) {
        const FileContent file = ReadFile(ProfilePath(config, i), sizeof(ProfileRecord));
        if (file.read() && IsValidProfileImage(file.bytes)) {
            std::memcpy(&config.profiles[static_cast<std::size_t>(i)], file.bytes.data(),
                        sizeof(ProfileRecord));
            StandIn(config, i).reset();
        } else {
            ReplaceByDefault(config, i, file);
        }
    }
    ReadDpiSetting(config);
    // After ReadDpiSetting, config.reportedDpiLevel overrides the stored level of the current
    // profile only when it names one of the six levels; editing then starts on the current
    // profile.
    if (config.reportedDpiLevel >= 0 && config.reportedDpiLevel < DpiLevelCount) {
        config.current().currentDpiLevel = static_cast<std::uint8_t>(config.reportedDpiLevel);
    }
    config.editedProfile = config.currentProfile;
}

SaveResult ExportProfile(DeviceConfig& config, const std::filesystem::path& path) {
    ProfileRecord& profile = config.edited();
    // The checksum is stored into the edited profile itself before export, so the exported bytes
    // validate on import.
    StoreProfileChecksum(profile);
    return ExportFile(path, BytesOf(profile));
}

bool ImportProfileImage(DeviceConfig& config, int p, std::span<const std::uint8_t> bytes) {
    if (p < 0 || p >= ProfileCount || !IsValidProfileImage(bytes)) return false;
    std::memcpy(&config.profiles[static_cast<std::size_t>(p)], bytes.data(), sizeof(ProfileRecord));
    StandIn(config, p).reset();
    return true;
}

ImportResult ImportProfile(DeviceConfig& config, const std::filesystem::path& path) {
    const FileContent file = ReadFile(path, sizeof(ProfileRecord));
    if (!file.read()) return {ImportResult::Outcome::Unreadable, file.reason};
    if (!ImportProfileImage(config, config.editedProfile, file.bytes)) {
        return {ImportResult::Outcome::Invalid, {}};
    }
    return {ImportResult::Outcome::Imported, {}};
}

std::string ImportFailureText(const std::filesystem::path& path, const ImportResult& result) {
    if (result.outcome == ImportResult::Outcome::Unreadable) {
        return "cannot read " + QuotedPath(path) + ": " + result.reason + "; nothing was changed";
    }
    return QuotedPath(path) +
           " is not a valid profile file (it must be 1811 bytes with a correct checksum); "
           "nothing was changed";
}

}  // namespace korvane
