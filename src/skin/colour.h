#pragma once
// Colours are 0x00BBGGRR values (red in the low byte); -1 stands for "keep the default".

#include <cstdint>

namespace korvane {

using TColor = std::int32_t;

constexpr TColor WhiteColour = 0xFFFFFF;

constexpr std::uint8_t RedOf(TColor c) {
    return static_cast<std::uint8_t>(c & 0xFF);
}
constexpr std::uint8_t GreenOf(TColor c) {
    return static_cast<std::uint8_t>((c >> 8) & 0xFF);
}
constexpr std::uint8_t BlueOf(TColor c) {
    return static_cast<std::uint8_t>((c >> 16) & 0xFF);
}

constexpr TColor RgbColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

}  // namespace korvane
