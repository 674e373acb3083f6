#pragma once
// Reader for Windows bitmap files: 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed or
// with bit-field masks, stored bottom-up or top-down.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "skin/picture_limits.h"
#include "skin/raster.h"

namespace korvane {

class BmpImage {
public:
    // The parsed file, or nothing when the header is malformed, the depth or compression is
    // not supported, the size exceeds the picture limits or the pixels run past the data.
    static std::optional<BmpImage> Parse(std::span<const std::uint8_t> file);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    int BitsPerPixel() const { return bits_; }
    // Colour-table entries as 0x00RRGGBB.
    const std::vector<std::uint32_t>& Palette() const { return palette_; }

    // The stored value of a pixel (row 0 is the top of the picture): the colour-table index
    // up to 8 bits, the 16-bit word, 0x00RRGGBB for 24 bits, the 32-bit word for 32 bits.
    std::uint32_t RawValue(std::int32_t x, std::int32_t y) const;
    // The pixel's colour as 0x00RRGGBB.
    std::uint32_t Rgb(std::int32_t x, std::int32_t y) const;
    // The pixel shows the colour (0x00RRGGBB) at the file's precision: each channel compared
    // in the bits the file keeps of it, a fourth byte ignored.
    bool ShowsColour(std::int32_t x, std::int32_t y, std::uint32_t rgb) const;

    Raster ToRaster() const;

private:
    std::span<const std::uint8_t> pixels_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    int bits_ = 0;
    bool topDown_ = false;
    std::size_t stride_ = 0;
    std::vector<std::uint32_t> palette_;
    std::uint32_t masks_[3] = {};
};

// The file decoded to 24 bits, or nothing when it cannot be decoded or its raster would take
// more than maxBytes.
std::optional<Raster> DecodeBmp(std::span<const std::uint8_t> file,
                                std::size_t maxBytes = SkinPictureBudget);

}  // namespace korvane
