#pragma once
// The settings files: language.ini, config.ini (with its factory copy config-set.ini) and
// currentDpi.ini, all with the one section "Setting".

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "configuration/device_config.h"
#include "files/file_error.h"

namespace korvane {

inline constexpr std::string_view SettingSection = "Setting";
// 0 keeps the pointer settings of the profiles away from the desktop.
inline constexpr std::string_view PointerSettingsToDesktopKey = "PointerSettingsToDesktop";

// A key whose text is not a number. The message names the file, the key and the start of
// the text, printable.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class NumberFormat { Decimal, Hexadecimal };

// Reads an integer key; a missing or empty key gives `fallback`, which is written back at
// once when the file can be written. Throws SettingsError when the text is not a number.
int ReadIntSetting(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int fallback, NumberFormat format);
// Writes decimal text, or "%04X" for hexadecimal.
SaveResult WriteIntSetting(const std::filesystem::path& file, std::string_view section,
                           std::string_view key, int value, NumberFormat format);
// Reads a text key; an empty or missing key gives `fallback`, written back when not empty.
std::string ReadTextSetting(const std::filesystem::path& file, std::string_view section,
                            std::string_view key, std::string_view fallback);

// Settings files that exist but cannot be read whole are told in config.notices; the
// defaults stand in for what was not read, and such a file is not written.
void LoadLanguageSettings(DeviceConfig& config);
void LoadSettings(DeviceConfig& config);
// p < 0 means editedProfile; a result of 0 to 4 becomes currentProfile and is stored.
SaveResult StoreCurrentProfile(DeviceConfig& config, int p);
void ReadDpiSetting(DeviceConfig& config);
SaveResult WriteDpiSetting(const DeviceConfig& config);

}  // namespace korvane
