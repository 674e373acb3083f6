/*
 * Reads and writes the integer and text keys of the settings INI files, and fills a DeviceConfig
 * from them. Each read of an empty or missing key writes its default back, so the key appears in
 * the file after the first load. Text that is not a number throws SettingsError instead.
 * LoadSettings first seeds config.ini from its factory copy, then reports a partly read or
 * unreadable file through NoteReadProblem before the reads, which fall back to defaults. The
 * deviceType that LoadLanguageSettings sets decides which Online key LoadSettings reads.
 */
#include "configuration/settings.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <system_error>

#include "configuration/ini_file.h"
#include "configuration/printable_text.h"
#include "files/read_file.h"
#include "files/replace_file.h"

namespace korvane {

namespace {

// ReadWholeFile gets this as its limit, and a longer result is dropped rather than copied.
constexpr std::size_t MaxConfigSetSize = 1024 * 1024;

// The whole text must be consumed, so trailing spaces or other characters fail. Decimal also takes
// one leading '+', which from_chars alone rejects, and out-of-range values give nothing.
// Hexadecimal reads up to eight digits into unsigned and converts modulo 2^32, so "FFFFFFFF" gives
// -1.
std::optional<int> ParseInteger(std::string_view text, NumberFormat format) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (format == NumberFormat::Hexadecimal) {
        // Hexadecimal digits only; no sign, no prefix.
        if (text.empty() || text.size() > 8) return std::nullopt;
        unsigned u = 0;
        auto [ptr, ec] = std::from_chars(first, last, u, 16);
        if (ec != std::errc{} || ptr != last) return std::nullopt;
        return static_cast<int>(u);
    }
    // For example "+12" gives 12.
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, value, 10);
    if (ec != std::errc{} || ptr != last) return std::nullopt;
    return value;
}

// Only seeds a config.ini that does not exist yet; an existing one, even an empty one, is kept. If
// exists() fails it returns false, so the copy is tried. When the factory file gives nothing,
// nothing happens and no notice is added; the outcome of ReplaceFile goes to config.notices.
void CopyFactorySettings(DeviceConfig& config) {
    std::error_code error;
    if (std::filesystem::exists(config.paths.configIni(), error)) return;
    auto bytes = ReadWholeFile(config.paths.configSetIni(), MaxConfigSetSize);
    if (!bytes || bytes->size() > MaxConfigSetSize) return;
    config.notices.add(ReplaceFile(config.paths.configIni(), *bytes));
}

// Tells the user about a settings file that exists but was not read whole.
void NoteReadProblem(DeviceConfig& config, const std::filesystem::path& file) {
    // A separate IniFile is opened only to ask how the read went. The size limit is shown in whole
    // MiB, so a 2 MiB limit gives the text "2".
    const IniFile ini(file);
    if (ini.partlyRead()) {
        config.notices.add(
            {FileNoticeKind::SettingsTooLarge, file, std::to_string(MaxIniSize / (1024 * 1024))});
    } else if (!ini.readProblem().empty()) {
        config.notices.add({FileNoticeKind::SettingsUnreadable, file, ini.readProblem()});
    }
}

}  // namespace

// Each call opens the file afresh through IniFile, so a series of reads opens it once per key. An
// empty string stands for both a missing key and an empty value, and either one writes the
// fallback back in the same format.
int ReadIntSetting(const std::filesystem::path& file, std::string_view section,
                   std::string_view key, int fallback, NumberFormat format) {
    const std::string text = IniFile(file).readString(section, key);
    if (text.empty()) {
        // The default is used in any case; a file that cannot take it now gets it at a
        // later read.
        static_cast<void>(WriteIntSetting(file, section, key, fallback, format));
        return fallback;
    }
    if (auto value = ParseInteger(text, format)) return *value;
    throw SettingsError(QuoteForMessage(text) + " is not a valid " +
                        (format == NumberFormat::Hexadecimal ? "hexadecimal" : "integer") +
                        " value for key " + std::string(key) + " in " +
                        PrintableText(file.string()));
}

// Sixteen characters hold any int: "-2147483648" is 11 plus the terminator. %04X pads to four
// digits, so 0x2A is written "002A", and a negative value is written as its unsigned bit pattern,
// so -1 becomes "FFFFFFFF", which ParseInteger reads back as -1.
SaveResult WriteIntSetting(const std::filesystem::path& file, std::string_view section,
                           std::string_view key, int value, NumberFormat format) {
    char text[16];
    if (format == NumberFormat::Hexadecimal) {
        std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value));
    } else {
        std::snprintf(text, sizeof text, "%d", value);
    }
    return IniFile(file).writeString(section, key, text);
}

// Unlike ReadIntSetting, one IniFile serves both the read and the write-back. An empty fallback is
// never written, so such a key stays missing and each read returns empty.
std::string ReadTextSetting(const std::filesystem::path& file, std::string_view section,
                            std::string_view key, std::string_view fallback) {
    IniFile ini(file);
    std::string text = ini.readString(section, key);
    if (!text.empty()) return text;
    // As for integers: the default is used whether or not it could be written back.
    if (!fallback.empty()) static_cast<void>(ini.writeString(section, key, fallback));
    return std::string(fallback);
}

// Resets language and deviceType first, so a missing language.ini leaves -1 and 0 rather than
// earlier values. An absent file is not created (a failing exists() counts as absent); otherwise
// missing keys are written back.
void LoadLanguageSettings(DeviceConfig& config) {
    config.language = -1;
    config.deviceType = 0;
    const auto file = config.paths.languageIni();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return;
    NoteReadProblem(config, file);
    config.language = ReadIntSetting(file, SettingSection, "Language", -1, NumberFormat::Decimal);
    config.deviceType =
        ReadIntSetting(file, SettingSection, "DeviceType", 0, NumberFormat::Decimal);
}

// The working sensitivity and pointer values return to their defaults on each load, and the
// factory copy comes before NoteReadProblem so that the report and the reads see it. VID and PID
// are hexadecimal keys, the rest decimal. A SettingsError from any read leaves the later fields as
// they were before the call.
void LoadSettings(DeviceConfig& config) {
    config.sensitivityWorking = sensitivityDefaults;
    config.pointerWorking = pointerDefaults;
    CopyFactorySettings(config);

    const auto file = config.paths.configIni();
    NoteReadProblem(config, file);
    const auto readInt = [&](std::string_view key, int fallback) {
        return ReadIntSetting(file, SettingSection, key, fallback, NumberFormat::Decimal);
    };
    config.vendorId =
        ReadIntSetting(file, SettingSection, "VID", DefaultVendorId, NumberFormat::Hexadecimal);
    config.productId =
        ReadIntSetting(file, SettingSection, "PID", DefaultProductId, NumberFormat::Hexadecimal);
    config.currentProfile = readInt("CurrentProfile", 0);
    // Every later index relies on a profile number 0 to 4; a stray value means the first.
    if (config.currentProfile < 0 || config.currentProfile >= ProfileCount) {
        config.currentProfile = 0;
    }
    config.wwwTarget = ReadTextSetting(file, SettingSection, "WWW", "");
    // deviceType 1 reads Online1 instead of Online.
    config.onlineTarget =
        ReadTextSetting(file, SettingSection, config.deviceType == 1 ? "Online1" : "Online", "");
    const BatterySettings defaults;
    auto& battery = config.battery;
    battery.maxVol = readInt("BatteryMaxVol", defaults.maxVol);
    battery.minVol = readInt("BatteryMinVol", defaults.minVol);
    battery.detectPercent = readInt("BatteryDetectPercent", defaults.detectPercent);
    battery.validMin = readInt("BatteryValidMin", defaults.validMin);
    battery.validMax = readInt("BatteryValidMax", defaults.validMax);
    // Comes after the five reads, which it takes through the same battery struct.
    ComputeBatteryThresholds(battery);
    // Any nonzero value counts as on; a missing key writes and gives 1.
    config.pointerSettingsToDesktop = readInt(PointerSettingsToDesktopKey, 1) != 0;
    config.followApplications = readInt("FollowApplications", 1) != 0;
    // The edited profile starts as the current one, so StoreCurrentProfile(config, -1) stores that
    // same number until editedProfile changes.
    config.editedProfile = config.currentProfile;
}

// For example p = -1 with editedProfile 2 sets currentProfile to 2 and writes "2". A result at or
// above ProfileCount returns a default SaveResult and changes neither the field nor the file.
SaveResult StoreCurrentProfile(DeviceConfig& config, int p) {
    if (p < 0) p = config.editedProfile;
    if (p < 0 || p >= ProfileCount) return {};
    config.currentProfile = p;
    return WriteIntSetting(config.paths.configIni(), SettingSection, "CurrentProfile", p,
                           NumberFormat::Decimal);
}

// A missing DPI key gives -1 and writes "-1" into currentDpi.ini.
void ReadDpiSetting(DeviceConfig& config) {
    NoteReadProblem(config, config.paths.currentDpiIni());
    config.reportedDpiLevel = ReadIntSetting(config.paths.currentDpiIni(), SettingSection, "DPI",
                                             -1, NumberFormat::Decimal);
}

SaveResult WriteDpiSetting(const DeviceConfig& config) {
    return WriteIntSetting(config.paths.currentDpiIni(), SettingSection, "DPI",
                           config.reportedDpiLevel, NumberFormat::Decimal);
}

}  // namespace korvane
