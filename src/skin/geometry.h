#pragma once
// Points and rectangles in skin picture pixels.

#include <algorithm>
#include <cstdint>

namespace korvane {

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Left and top are inside, right and bottom are the first column and row outside.
struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;

    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    bool HasArea() const { return Width() > 0 && Height() > 0; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Intersect(const TRect& a, const TRect& b) {
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
}

// The rectangle in device pixels, at `scale` device pixels per logical pixel; coordinates
// stay within 32 bits.
inline TRect ScaleRect(const TRect& r, std::int32_t scale) {
    const auto device = [scale](std::int32_t v) {
        return std::int32_t(
            std::clamp<std::int64_t>(std::int64_t{v} * scale, INT32_MIN, INT32_MAX));
    };
    return {device(r.Left), device(r.Top), device(r.Right), device(r.Bottom)};
}

}  // namespace korvane
