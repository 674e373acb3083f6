#pragma once
// ProfileRecord: one profile, the same 1811 bytes in memory, in its file and as the source of
// every device command.

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "configuration/byte_image.h"
#include "configuration/macro_record.h"

namespace korvane {

inline constexpr int ProfileCount = 5;
inline constexpr int ButtonCount = 7;
inline constexpr int DpiLevelCount = 6;
inline constexpr int PaletteSize = 33;

struct DpiLevel {
    std::uint8_t enabled;
    std::uint8_t dpiIndex;
    LeI32 colourIndex;  // magnitude: palette entry; negative: the custom colour is in use
    LeU32 colour;       // 0x00BBGGRR
};

struct PointerSettings {
    LeI32 pointerSpeed;
    std::uint8_t enhancePrecision;
    LeI32 doubleClickTime;
    LeI32 scrollLines;
    std::uint8_t scrollPage;
};

// Report rate codes.
enum ReportRate : std::uint8_t { Rate125 = 1, Rate250 = 2, Rate500 = 4, Rate1000 = 8 };

struct ProfileRecord {
    Utf16Text<21> profileName;
    Utf16Text<521> exePath;
    MacroRecord buttons[ButtonCount];
    std::uint8_t reportRate;
    std::uint8_t currentDpiLevel;
    std::uint8_t lightOption;
    std::uint8_t reserved;
    std::uint8_t breathMode;
    std::uint8_t breathSpeed;
    std::uint8_t lightLevel;
    DpiLevel dpiLevels[DpiLevelCount];
    PointerSettings pointer;
    LeU16 checksum;
};

static_assert(sizeof(DpiLevel) == 10 && alignof(DpiLevel) == 1);
static_assert(sizeof(PointerSettings) == 14 && offsetof(PointerSettings, doubleClickTime) == 5);
static_assert(offsetof(PointerSettings, scrollLines) == 9 &&
              offsetof(PointerSettings, scrollPage) == 13);
static_assert(sizeof(ProfileRecord) == 1811 && alignof(ProfileRecord) == 1);
static_assert(offsetof(ProfileRecord, exePath) == 42 && offsetof(ProfileRecord, buttons) == 1084);
static_assert(offsetof(ProfileRecord, reportRate) == 1728);
static_assert(offsetof(ProfileRecord, lightLevel) == 1734);
static_assert(offsetof(ProfileRecord, dpiLevels) == 1735 &&
              offsetof(ProfileRecord, pointer) == 1795);
static_assert(offsetof(ProfileRecord, checksum) == 1809);
static_assert(std::is_trivially_copyable_v<ProfileRecord> &&
              std::is_standard_layout_v<ProfileRecord>);

// The 67 bytes from reportRate to the end of the DPI levels, and the 14 pointer bytes.
inline constexpr std::size_t SensitivityOffset = offsetof(ProfileRecord, reportRate);
inline constexpr std::size_t SensitivitySize = offsetof(ProfileRecord, pointer) - SensitivityOffset;
using SensitivityBlock = std::array<std::uint8_t, SensitivitySize>;
static_assert(SensitivitySize == 67);

extern const SensitivityBlock sensitivityDefaults;
extern const PointerSettings pointerDefaults;

// Dots per inch for each dpiIndex 0 to 5.
inline constexpr std::array<int, DpiLevelCount> DpiValues{800, 1600, 2400, 3200, 4000, 4800};
extern const std::array<std::uint32_t, PaletteSize> ColourPalette;

// Sum of bytes 0 to 1808.
std::uint16_t ProfileChecksum(const ProfileRecord& record);
// Stores ProfileChecksum in the record's checksum field.
void StoreProfileChecksum(ProfileRecord& record);
bool HasValidChecksum(const ProfileRecord& record);

// The colour in use for a level. A colourIndex whose magnitude has no palette entry (above 32,
// only from foreign files) falls back to the level's custom colour.
std::uint32_t LevelColour(const ProfileRecord& profile, int level);

// The default profile of profile number p (0 to 4), built from the working copies of the
// sensitivity and pointer defaults, checksum included.
ProfileRecord DefaultProfile(int p, const SensitivityBlock& sensitivity,
                             const PointerSettings& pointer);

}  // namespace korvane
