#pragma once
// DeviceState: what the device was last given, in 27 bytes: the active level, each level's
// corrected colour and DPI code, the lighting and the breathing byte.

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvane {

inline constexpr std::size_t DeviceStateSize = 27;
inline constexpr std::size_t StateActiveLevel = 0;
inline constexpr std::size_t StateLighting = 25;
inline constexpr std::size_t StateBreathing = 26;
// First of the four bytes (red, green, blue, DPI code) of a level.
constexpr std::size_t StateLevelOffset(int level) {
    return 1 + 4 * static_cast<std::size_t>(level);
}

using DeviceState = std::array<std::uint8_t, DeviceStateSize>;

}  // namespace korvane
