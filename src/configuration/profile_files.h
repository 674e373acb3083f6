#pragma once
// Profile files config/Default1.pro to Default5.pro: each one ProfileRecord, byte for byte.
// Missing, short, long or damaged files are replaced by defaults; a damaged file is first kept
// as "<name>.damaged". A file that exists but cannot be read is left alone.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "configuration/device_config.h"
#include "files/file_error.h"

namespace korvane {

inline constexpr int AllProfiles = -1;

// The file of profile p (0 to 4); for any other p only the profile folder.
std::filesystem::path ProfilePath(const DeviceConfig& config, int p);

// p is a profile number or AllProfiles; numbers above 4 do nothing.
void ResetProfile(DeviceConfig& config, int p);
// Writes each profile to its file; the result names every file that could not be written. A
// profile that stands in for an unreadable file is not written until it is changed.
SaveResult SaveProfiles(DeviceConfig& config, int p);
// What it replaced, kept aside or could not read is told in config.notices.
void LoadProfiles(DeviceConfig& config, int p);

// A profile file image is valid when it is exactly one record with a matching checksum.
bool IsValidProfileImage(std::span<const std::uint8_t> bytes);

// Writes the edited profile to a file, or into a pipe, a terminal or standard output.
SaveResult ExportProfile(DeviceConfig& config, const std::filesystem::path& path);

struct ImportResult {
    enum class Outcome { Imported, Unreadable, Invalid };
    Outcome outcome = Outcome::Invalid;
    std::string reason;  // Unreadable: why, in the system's words

    explicit operator bool() const { return outcome == Outcome::Imported; }
};

// Takes a profile file image into profile p (0 to 4); an invalid image changes nothing.
bool ImportProfileImage(DeviceConfig& config, int p, std::span<const std::uint8_t> bytes);

// Reads a profile file into the edited profile; a file that cannot be read or is not a valid
// profile changes nothing.
ImportResult ImportProfile(DeviceConfig& config, const std::filesystem::path& path);

// Why an import of `path` changed nothing, in the words korvanectl and the window both use.
std::string ImportFailureText(const std::filesystem::path& path, const ImportResult& result);

}  // namespace korvane
