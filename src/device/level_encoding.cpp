/*
 * Turns profile fields into the bytes of the DPI level and mode commands, reading each
 * out-of-range field as a fixed fallback. A colour is first scaled to 0 to 9 by ScaleColour, then
 * corrected by CorrectColour.
 */
#include "device/level_encoding.h"

#include <algorithm>

namespace korvane {

std::uint8_t DpiCode(std::uint8_t dpiIndex) {
    return dpiIndex < DpiCodes.size() ? DpiCodes[dpiIndex] : DpiCodes[0];
}

int ValidLevel(std::uint8_t level) {
    return level < DpiLevelCount ? level : 0;
}

DeviceColour ScaleColour(std::uint32_t colour) {
    const auto scale = [&](int shift) {
        // Integer division truncates: 0xFF gives 9, and 0x80 gives 128*9/255 = 4.
        return static_cast<std::uint8_t>(((colour >> shift) & 0xFF) * 9 / 255);
    };
    return {scale(0), scale(8), scale(16)};
}

DeviceColour CorrectColour(DeviceColour scaled) {
    // With red and green both 0 (pure blue or black), the scaled channels go out uncorrected.
    if (scaled.red == 0 && scaled.green == 0) return scaled;
    // Every step is rounded to binary32 before the next one, as the receiver expects.
    const float ninth = 1.0f / 9.0f;
    float r = static_cast<float>(scaled.red) * ninth;
    float g = static_cast<float>(scaled.green) * ninth;
    float b = static_cast<float>(scaled.blue) * ninth;
    b = b * 1.5f;
    // Blue 7 to 9 pushes b past 1. For blue 9, b is 1.5 and t is 0.5, which halves the red and
    // green factors while blue keeps its full 9.
    if (b > 1.0f) {
        const float t = 2.0f - b;
        r = r * t;
        g = g * t;
        b = 1.0f;
    }
    const auto channel = [](std::uint8_t value, float factor) {
        const float product = static_cast<float>(value) * factor;
        const auto result = static_cast<std::uint8_t>(product);
        // A nonzero channel never turns off: red 1 gives 1*(1/9), which truncates to 0, so 1 is
        // sent.
        return value != 0 && result == 0 ? std::uint8_t{1} : result;
    };
    return {channel(scaled.red, r), channel(scaled.green, g), channel(scaled.blue, b)};
}

std::uint8_t LightingByte(const ProfileRecord& profile) {
    constexpr std::array<std::uint8_t, 4> Base{0, 1, 2, 4};
    const std::size_t index =
        profile.breathMode != 0 ? 3 : std::min<std::size_t>(profile.lightLevel, 3);
    return static_cast<std::uint8_t>(Base[index] + (profile.lightOption != 0 ? 8 : 0));
}

std::uint8_t BreathingByte(const ProfileRecord& profile) {
    constexpr std::array<std::uint8_t, 3> Speeds{0x10, 0x20, 0x40};
    if (profile.breathMode == 0) return 0;
    return Speeds[std::min<std::size_t>(profile.breathSpeed, 2)];
}

std::uint8_t ValidReportRate(std::uint8_t reportRate) {
    switch (reportRate) {
        case Rate125:
        case Rate250:
        case Rate500:
        case Rate1000:
            return reportRate;
        default:
            return Rate500;
    }
}

}  // namespace korvane
