/*
 * Scans a BUTTONPOS value into an ElementLine field by field as a scanf format would, and
 * ParseElementLine keeps only lines that define a real element.
 */
#include "skin/element_line.h"

#include <cctype>

namespace korvane {

namespace {

// One "%d" conversion: blanks, an optional sign and at least one digit.
std::optional<std::int32_t> ScanNumber(std::string_view& s) {
    std::size_t at = 0;
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    bool negative = false;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) negative = s[at++] == '-';
    const std::size_t digits = at;
    std::int64_t value = 0;
    while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
        value = value * 10 + (s[at++] - '0');
        // Stops once the value passes the bound, so the 64-bit sum never overflows and the result
        // fits in 32 bits.
        if (value > MaxElementCoordinate) return std::nullopt;
    }
    // Blanks or a sign without digits fail, and s is advanced only on success.
    if (at == digits) return std::nullopt;
    s.remove_prefix(at);
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

ElementLine ScanElementLine(std::string_view value) {
    ElementLine line;
    const std::size_t comma = value.find(',');
    const std::size_t nameLength = comma == std::string_view::npos ? value.size() : comma;
    // An empty or overlong name leaves an empty name and all zeros, which ParseElementLine
    // refuses.
    if (nameLength == 0 || nameLength > MaxElementNameLength) return line;
    line.Name = std::string(value.substr(0, nameLength));
    value.remove_prefix(nameLength);
    std::int32_t* fields[] = {&line.X,      &line.Y,     &line.Width,
                              &line.Height, &line.SkewX, &line.SkewY};
    for (std::int32_t* field : fields) {
        // Example: "ok, 5,6 ,7" gives X 5 and Y 6; the blank before the next comma ends the scan,
        // so Width stays 0.
        if (value.empty() || value.front() != ',') break;
        value.remove_prefix(1);
        const auto number = ScanNumber(value);
        if (!number) break;
        *field = *number;
    }
    return line;
}

std::optional<ElementLine> ParseElementLine(std::string_view value) {
    ElementLine line = ScanElementLine(value);
    if (line.Name.empty() || line.Width <= 0 || line.Height <= 0) return std::nullopt;
    return line;
}

}  // namespace korvane
