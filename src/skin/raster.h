#pragma once
// Raster: a 24-bit picture, rows of 3 bytes per pixel in blue, green, red order. Rows are
// padded to a multiple of 4 bytes so that window-system images can view the same memory.

#include <cstdint>
#include <vector>

#include "skin/colour.h"
#include "skin/geometry.h"

namespace korvane {

class Raster {
public:
    Raster() = default;
    // A black raster; sizes of 0 or less give an empty raster.
    Raster(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::int32_t Stride() const { return stride_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    TRect Bounds() const { return {0, 0, width_, height_}; }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }

    std::uint8_t* Row(std::int32_t y) {
        return bytes_.data() + std::size_t(y) * std::size_t(stride_);
    }
    const std::uint8_t* Row(std::int32_t y) const {
        return bytes_.data() + std::size_t(y) * std::size_t(stride_);
    }
    // Bytes the pixels take.
    std::size_t ByteSize() const { return bytes_.size(); }
    std::uint8_t* Data() { return bytes_.data(); }
    const std::uint8_t* Data() const { return bytes_.data(); }

    // Colour of a pixel that must be inside the raster.
    TColor Pixel(std::int32_t x, std::int32_t y) const;
    void SetPixel(std::int32_t x, std::int32_t y, TColor c);
    void Fill(const TRect& r, TColor c);

    friend bool operator==(const Raster&, const Raster&) = default;

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::int32_t stride_ = 0;
    std::vector<std::uint8_t> bytes_;
};

// Bytes the pixels of a raster of this size take.
constexpr std::uint64_t RasterBytes(std::int64_t width, std::int64_t height) {
    return width <= 0 || height <= 0
               ? 0
               : std::uint64_t((width * 3 + 3) / 4 * 4) * std::uint64_t(height);
}

// The raster at twice its size, each pixel a 2 x 2 block of its colour.
Raster Doubled(const Raster& src);

// Copies the block of `size` at `from` in `src` to `to` in `dst`, clipped to both rasters.
void CopyBlock(const Raster& src, TPoint from, Raster& dst, TPoint to, TPoint size);
// Copies a rectangle between identical coordinates of two rasters, clipped to both.
void CopyRect(const Raster& src, Raster& dst, const TRect& r);

}  // namespace korvane
