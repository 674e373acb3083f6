#pragma once
// The 33 standard colours of the colour page, in cell order (cell k = 7 * row + column).

#include <QColor>
#include <array>
#include <cstdint>

namespace skingen {

// Colours as the profiles store them: 0x00BBGGRR.
inline constexpr std::array<std::uint32_t, 33> ColourPalette = {
    0x000064, 0x0000FF, 0x0064FF, 0x0075EA, 0x0096FF, 0x00C8FF, 0x00FFFF, 0x1CFFFF, 0x00FF96,
    0x00FF80, 0x00FF32, 0x00FF00, 0x009B00, 0x006400, 0x00B900, 0x51A200, 0xD2D200, 0xFFFF00,
    0xFFC838, 0xFF9A38, 0xFF996F, 0xEA7500, 0xFF1C1C, 0xFF0000, 0xA00000, 0x800040, 0xC80040,
    0xFF0080, 0xFF80FF, 0xA800A8, 0xFF00FF, 0xC800FF, 0x8000FF};

inline QColor colourOfBgr(std::uint32_t bgr) {
    return {static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
            static_cast<int>((bgr >> 16) & 0xFF)};
}

}  // namespace skingen
