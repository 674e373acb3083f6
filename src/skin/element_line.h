#pragma once
// The value of one BUTTONPOS key: "name,x,y,width,height[,skewX[,skewY]]".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

struct ElementLine {
    std::string Name;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t SkewX = 0;
    std::int32_t SkewY = 0;
};

// Longest element name; a longer one defines no element.
constexpr std::size_t MaxElementNameLength = 259;
// Numbers beyond this size do not match, which keeps every rectangle sum far from overflow.
constexpr std::int32_t MaxElementCoordinate = 1 << 20;

// Scans like "%[^,],%d,%d,%d,%d,%d,%d": the name is everything up to the first comma; each
// number may have blanks in front but must be followed directly by the comma. Scanning
// stops at the first field that does not match and the remaining fields read as 0.
ElementLine ScanElementLine(std::string_view value);

// The element a value defines: a non-empty name and a positive width and height.
std::optional<ElementLine> ParseElementLine(std::string_view value);

}  // namespace korvane
