#pragma once
// Profile files config/Default1.pro to Default5.pro: each one ProfileRecord, byte for byte.
// Missing, short, long or damaged files are replaced by defaults without a word.

#include <cstdint>
#include <filesystem>
#include <span>

#include "configuration/device_config.h"

namespace korvane {

inline constexpr int AllProfiles = -1;

// The file of profile p (0 to 4); for any other p only the profile folder.
std::filesystem::path ProfilePath(const DeviceConfig& config, int p);

// p is a profile number or AllProfiles; numbers above 4 do nothing.
void ResetProfile(DeviceConfig& config, int p);
void SaveProfiles(DeviceConfig& config, int p);
void LoadProfiles(DeviceConfig& config, int p);

// A profile file image is valid when it is exactly one record with a matching checksum.
bool IsValidProfileImage(std::span<const std::uint8_t> bytes);

bool ExportProfile(DeviceConfig& config, const std::filesystem::path& path);
// Reads a profile file into the edited profile; an invalid file changes nothing.
bool ImportProfile(DeviceConfig& config, const std::filesystem::path& path);

}  // namespace korvane
