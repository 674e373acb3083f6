#pragma once
// How a DPI level and the lighting fields of a profile become command parameters.

#include <array>
#include <cstdint>

#include "configuration/profile_record.h"

namespace korvane {

// The DPI code sent for each dpiIndex 0 to 5 (800 to 4800 DPI).
inline constexpr std::array<std::uint8_t, DpiLevelCount> DpiCodes{4, 0, 1, 2, 3, 5};

// DpiCodes[dpiIndex]; an index without a DPI value is read as 0 (800 DPI, the lowest).
std::uint8_t DpiCode(std::uint8_t dpiIndex);

// A level number from a profile; one without a level is read as level 0.
int ValidLevel(std::uint8_t level);

struct DeviceColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const DeviceColour&, const DeviceColour&) = default;
};

// Each channel of a 0x00BBGGRR colour scaled to 0 to 9.
DeviceColour ScaleColour(std::uint32_t colour);
// The receiver's colour correction of scaled channels, in single precision.
DeviceColour CorrectColour(DeviceColour scaled);

// The lighting and breathing bytes of the mode command. lightLevel above 3 and breathSpeed
// above 2 are read as 3 and 2, the nearest values that have a meaning.
std::uint8_t LightingByte(const ProfileRecord& profile);
std::uint8_t BreathingByte(const ProfileRecord& profile);

// The report rate code of a profile; a code other than 1, 2, 4 or 8 is read as 4 (500 Hz,
// the default).
std::uint8_t ValidReportRate(std::uint8_t reportRate);

}  // namespace korvane
