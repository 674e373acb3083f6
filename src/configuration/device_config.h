#pragma once
// DeviceConfig: the whole configuration kept in memory, five profiles and the device-wide
// settings.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "configuration/file_notices.h"
#include "configuration/paths.h"
#include "configuration/profile_record.h"

namespace korvane {

// Default receiver identity written to config.ini when its keys are missing.
inline constexpr int DefaultVendorId = 0x258A;
inline constexpr int DefaultProductId = 0x1007;

struct BatterySettings {
    int maxVol = 420;
    int minVol = 300;
    int detectPercent = 50;
    int validMin = 0;
    int validMax = 249;
    int lowThreshold = 0;   // derived
    int fullThreshold = 0;  // derived
};

// Raw-reading thresholds for a voltage setting and the divider percentage.
int BatteryThreshold(int voltage, int detectPercent);
// Computes lowThreshold and fullThreshold from the settings.
void ComputeBatteryThresholds(BatterySettings& battery);

struct DeviceConfig {
    Paths paths;
    std::array<ProfileRecord, ProfileCount> profiles{};
    int currentProfile = 0;
    int editedProfile = 0;
    int reportedDpiLevel = -1;
    bool configBusy = false;

    int vendorId = DefaultVendorId;
    int productId = DefaultProductId;
    std::string wwwTarget;
    std::string onlineTarget;
    BatterySettings battery;
    // Whether a profile whose exePath names the active application is sent while it is active.
    bool followApplications = true;
    int language = -1;
    int deviceType = 0;
    // Whether an apply also sets the desktop's pointer settings (for every mouse).
    bool pointerSettingsToDesktop = true;

    // Working copies of the built-in defaults that new default profiles are built from.
    SensitivityBlock sensitivityWorking = sensitivityDefaults;
    PointerSettings pointerWorking = pointerDefaults;

    // The default standing in for a profile whose file exists but could not be read. While
    // the profile still equals it, that file is not written, so the user's file survives.
    std::array<std::optional<ProfileRecord>, ProfileCount> standInProfiles{};
    // Files that could not be read or written, and damaged files kept aside, for the user.
    FileNotices notices;

    ProfileRecord& edited() { return profiles[static_cast<std::size_t>(editedProfile)]; }
    ProfileRecord& current() { return profiles[static_cast<std::size_t>(currentProfile)]; }
};

// Sets configBusy for its lifetime and restores the previous value afterwards, so nested
// operations leave it as they found it.
class ConfigBusyGuard {
public:
    explicit ConfigBusyGuard(DeviceConfig& config) : config_(config), saved_(config.configBusy) {
        config_.configBusy = true;
    }
    ~ConfigBusyGuard() { config_.configBusy = saved_; }
    ConfigBusyGuard(const ConfigBusyGuard&) = delete;
    ConfigBusyGuard& operator=(const ConfigBusyGuard&) = delete;

private:
    DeviceConfig& config_;
    bool saved_;
};

}  // namespace korvane
