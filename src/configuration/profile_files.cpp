#include "configuration/profile_files.h"

#include <cstring>
#include <system_error>

#include "configuration/atomic_file.h"
#include "configuration/checksum.h"
#include "configuration/settings.h"

namespace korvane {

namespace {

// The profile numbers that p names: all five for AllProfiles, one for 0 to 4, none otherwise.
std::pair<int, int> ProfileRange(int p) {
    if (p == AllProfiles) return {0, ProfileCount};
    if (p >= 0 && p < ProfileCount) return {p, p + 1};
    return {0, 0};
}

bool WriteProfile(ProfileRecord& profile, const std::filesystem::path& path) {
    StoreProfileChecksum(profile);
    return WriteFileAtomically(path, BytesOf(profile));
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
    }
}

void SaveProfiles(DeviceConfig& config, int p) {
    ConfigBusyGuard busy(config);
    const auto [first, last] = ProfileRange(p);
    if (first == last) return;
    std::error_code error;
    std::filesystem::create_directory(config.paths.profileDir(), error);
    for (int i = first; i < last; ++i) {
        WriteProfile(config.profiles[static_cast<std::size_t>(i)], ProfilePath(config, i));
    }
}

bool IsValidProfileImage(std::span<const std::uint8_t> bytes) {
    if (bytes.size() != sizeof(ProfileRecord)) return false;
    ProfileRecord record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return HasValidChecksum(record);
}

namespace {

std::optional<ProfileRecord> ReadProfileFile(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path, sizeof(ProfileRecord));
    if (!bytes || !IsValidProfileImage(*bytes)) return std::nullopt;
    ProfileRecord record;
    std::memcpy(&record, bytes->data(), sizeof record);
    return record;
}

}  // namespace

void LoadProfiles(DeviceConfig& config, int p) {
    ConfigBusyGuard busy(config);
    if (p > ProfileCount - 1) return;
    const auto [first, last] = ProfileRange(p);
    for (int i = first; i < last; ++i) {
        if (auto record = ReadProfileFile(ProfilePath(config, i))) {
            config.profiles[static_cast<std::size_t>(i)] = *record;
        } else {
            ResetProfile(config, i);
            SaveProfiles(config, i);
        }
    }
    ReadDpiSetting(config);
    if (config.reportedDpiLevel >= 0 && config.reportedDpiLevel < DpiLevelCount) {
        config.current().currentDpiLevel = static_cast<std::uint8_t>(config.reportedDpiLevel);
    }
    config.editedProfile = config.currentProfile;
}

bool ExportProfile(DeviceConfig& config, const std::filesystem::path& path) {
    return WriteProfile(config.edited(), path);
}

bool ImportProfile(DeviceConfig& config, const std::filesystem::path& path) {
    auto record = ReadProfileFile(path);
    if (!record) return false;
    config.edited() = *record;
    return true;
}

}  // namespace korvane
