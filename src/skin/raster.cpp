/*
 * Implements Raster's storage and its copying helpers. A raster is a zero-filled byte vector of
 * Height rows, each one Stride bytes long. Pixel, SetPixel, Fill, Doubled and CopyBlock all reach
 * the bytes through Row.
 */
#include "skin/raster.h"

#include <algorithm>
#include <cstring>

namespace korvane {

Raster::Raster(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    // Same formula as RasterBytes: width 5 takes 15 bytes, rounded up to a stride of 16.
    stride_ = (width * 3 + 3) / 4 * 4;
    bytes_.assign(std::size_t(stride_) * std::size_t(height), 0);
}

// Nothing here checks bounds. The bytes are read in blue, green, red order.
TColor Raster::Pixel(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* p = Row(y) + x * 3;
    return RgbColour(p[2], p[1], p[0]);
}

void Raster::SetPixel(std::int32_t x, std::int32_t y, TColor c) {
    std::uint8_t* p = Row(y) + x * 3;
    p[0] = BlueOf(c);
    p[1] = GreenOf(c);
    p[2] = RedOf(c);
}

// Parts outside the raster are skipped, and an empty intersection draws nothing.
void Raster::Fill(const TRect& r, TColor c) {
    const TRect clip = Intersect(r, Bounds());
    for (std::int32_t y = clip.Top; y < clip.Bottom; ++y) {
        for (std::int32_t x = clip.Left; x < clip.Right; ++x) SetPixel(x, y, c);
    }
}

// Destination rows 0 and 1 both read source row 0 (y / 2), and each source pixel is written twice
// side by side.
Raster Doubled(const Raster& src) {
    Raster doubled(src.Width() * 2, src.Height() * 2);
    for (std::int32_t y = 0; y < doubled.Height(); ++y) {
        const std::uint8_t* from = src.Row(y / 2);
        std::uint8_t* to = doubled.Row(y);
        for (std::int32_t x = 0; x < src.Width(); ++x, from += 3, to += 6) {
            std::memcpy(to, from, 3);
            std::memcpy(to + 3, from, 3);
        }
    }
    return doubled;
}

void CopyBlock(const Raster& src, TPoint from, Raster& dst, TPoint to, TPoint size) {
    // Work in 64 bits: coordinates come from untrusted files and may be far apart.
    std::int64_t sx = from.X, sy = from.Y, dx = to.X, dy = to.Y;
    std::int64_t w = size.X, h = size.Y;
    // A negative start on either side moves both starts and shortens the length by the same
    // amount. For example, s -3, d 2 and len 10 become s 0, d 5 and len 7.
    const auto clipStart = [&](std::int64_t& s, std::int64_t& d, std::int64_t& len) {
        const std::int64_t cut = std::max<std::int64_t>({0, -s, -d});
        s += cut;
        d += cut;
        len -= cut;
    };
    clipStart(sx, dx, w);
    clipStart(sy, dy, h);
    // The length is then cut to what is left in each raster, so the copy never leaves either one.
    w = std::min({w, src.Width() - sx, dst.Width() - dx});
    h = std::min({h, src.Height() - sy, dst.Height() - dy});
    if (w <= 0 || h <= 0) return;
    for (std::int64_t row = 0; row < h; ++row) {
        std::memcpy(dst.Row(std::int32_t(dy + row)) + dx * 3,
                    src.Row(std::int32_t(sy + row)) + sx * 3, std::size_t(w) * 3);
    }
}

void CopyRect(const Raster& src, Raster& dst, const TRect& r) {
    CopyBlock(src, {r.Left, r.Top}, dst, {r.Left, r.Top}, {r.Width(), r.Height()});
}

}  // namespace korvane
