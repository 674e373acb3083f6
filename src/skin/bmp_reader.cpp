/*
 * Parses a Windows bitmap held in memory into a BmpImage whose pixel span points into the caller's
 * bytes, so those bytes must outlive the image. Parse checks headers, depth, compression and sizes
 * and settles the colour masks and palette. RawValue reads one stored pixel, Rgb turns it into
 * 0x00RRGGBB through the palette or masks, and ShowsColour compares at the file's own precision.
 * ToRaster and DecodeBmp turn the whole picture into a blue-green-red raster once its byte size
 * has been checked.
 */
#include "skin/bmp_reader.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "skin/picture_limits.h"

namespace korvane {

namespace {

// Byte sizes of the file header and of the two header forms accepted, then the compression values
// read from the info header.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t CompressionRgb = 0;
constexpr std::uint32_t CompressionBitFields = 3;
constexpr std::uint32_t CompressionAlphaBitFields = 6;

// Little-endian reads without bounds checks; Parse checks the file size before each offset it
// reads.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8;
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

// One colour channel of a bit-field pixel scaled to 0..255.
std::uint32_t Channel(std::uint32_t value, std::uint32_t mask) {
    // A missing mask gives 0.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t max = std::uint64_t{mask} >> shift;
    // Example: mask 0x7C00 gives shift 10 and max 31; a field of 16 scales to 16 * 255 / 31 = 131,
    // and 31 to 255.
    return std::uint32_t((std::uint64_t{value & mask} >> shift) * 255 / max);
}

// A bit-field channel of a pixel against an 8-bit value, compared in the top bits of the
// narrower of the two: a 5-bit channel holds the top five bits of an 8-bit one.
bool SameChannel(std::uint32_t value, std::uint32_t mask, std::uint32_t wanted) {
    // With no mask only a wanted 0 matches.
    if (mask == 0) return wanted == 0;
    const int shift = std::countr_zero(mask);
    const int width = std::bit_width(mask >> shift);
    const int kept = std::min(width, 8);
    const std::uint32_t stored = (value & mask) >> shift;
    // Example: a 5-bit stored 26 matches wanted 208 because 208 >> 3 is 26; a channel wider than 8
    // bits drops its own low bits instead.
    return stored >> (width - kept) == wanted >> (8 - kept);
}

}  // namespace

std::optional<BmpImage> BmpImage::Parse(std::span<const std::uint8_t> file) {
    // The file header plus the smallest header form need 26 bytes, and the "BM" signature must be
    // there.
    if (file.size() < FileHeaderSize + CoreHeaderSize || file[0] != 'B' || file[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t offBits = U32(file, 10);
    const std::uint32_t headerSize = U32(file, FileHeaderSize);
    // Only a 12-byte core header or one of 40 bytes or more is accepted, and it must fit inside
    // the file.
    if (headerSize != CoreHeaderSize && headerSize < InfoHeaderSize) return std::nullopt;
    if (FileHeaderSize + headerSize > file.size()) return std::nullopt;

    BmpImage image;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t compression = CompressionRgb;
    std::uint32_t colorsUsed = 0;
    std::size_t paletteAt = FileHeaderSize + headerSize;
    std::size_t paletteEntrySize = 4;
    // The core header's sizes are unsigned 16-bit, so its pictures are never top-down; the info
    // header's are signed 32-bit.
    if (headerSize == CoreHeaderSize) {
        width = U16(file, 18);
        height = U16(file, 20);
        image.bits_ = int(U16(file, 24));
        paletteEntrySize = 3;
    } else {
        width = std::int32_t(U32(file, 18));
        height = std::int32_t(U32(file, 22));
        image.bits_ = int(U16(file, 28));
        compression = U32(file, 30);
        colorsUsed = U32(file, 46);
    }
    const int bits = image.bits_;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return std::nullopt;
    }
    if (compression == CompressionBitFields || compression == CompressionAlphaBitFields) {
        if (bits != 16 && bits != 32) return std::nullopt;
        // The masks follow a plain info header, or sit at the same place inside a longer one.
        const std::size_t maskBytes = compression == CompressionBitFields ? 12 : 16;
        if (FileHeaderSize + InfoHeaderSize + maskBytes > file.size()) return std::nullopt;
        // Red, green and blue masks are read at offset 54; the alpha mask of compression 6 is not
        // read.
        for (int i = 0; i < 3; ++i) image.masks_[i] = U32(file, 54 + 4 * std::size_t(i));
        if (headerSize == InfoHeaderSize) paletteAt += maskBytes;
    } else if (compression != CompressionRgb) {
        return std::nullopt;
    } else if (bits == 16) {
        // Uncompressed 16 bits is 5-5-5 red, green, blue; 32 bits is 8-8-8 with the top byte
        // outside every mask.
        image.masks_[0] = 0x7C00;
        image.masks_[1] = 0x03E0;
        image.masks_[2] = 0x001F;
    } else if (bits == 32) {
        image.masks_[0] = 0xFF0000;
        image.masks_[1] = 0x00FF00;
        image.masks_[2] = 0x0000FF;
    }

    // A negative height marks rows stored top-down.
    image.topDown_ = height < 0;
    height = std::abs(height);
    if (!PictureSizeAllowed(width, height)) return std::nullopt;
    image.width_ = std::int32_t(width);
    image.height_ = std::int32_t(height);
    // Rows pad to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12.
    image.stride_ = std::size_t((width * bits + 31) / 32 * 4);
    const std::size_t pixelBytes = image.stride_ * std::size_t(height);
    // Compared by subtraction, so offBits plus the pixel size cannot overflow.
    if (offBits > file.size() || file.size() - offBits < pixelBytes) return std::nullopt;
    image.pixels_ = file.subspan(offBits, pixelBytes);

    if (bits <= 8) {
        const std::size_t maxColours = std::size_t{1} << bits;
        // colorsUsed counts only when nonzero and below 2^bits; the count is then cut to the
        // entries that fit in the file.
        std::size_t count = colorsUsed != 0 && colorsUsed < maxColours ? colorsUsed : maxColours;
        if (paletteAt >= file.size()) count = 0;
        count =
            std::min(count, (file.size() - std::min(paletteAt, file.size())) / paletteEntrySize);
        image.palette_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = paletteAt + i * paletteEntrySize;
            // Entries are stored blue, green, red, so the first byte lands in the low byte of
            // 0x00RRGGBB.
            image.palette_[i] =
                file[at] | std::uint32_t(file[at + 1]) << 8 | std::uint32_t(file[at + 2]) << 16;
        }
    }
    return image;
}

std::uint32_t BmpImage::RawValue(std::int32_t x, std::int32_t y) const {
    // Callers keep x and y inside the picture; nothing here checks them. Bottom-up files store the
    // top row last.
    const std::int32_t stored = topDown_ ? y : height_ - 1 - y;
    const std::uint8_t* row = pixels_.data() + std::size_t(stored) * stride_;
    const std::size_t column = std::size_t(x);
    switch (bits_) {
        case 1:
            // One- and four-bit pixels take the most significant bits first.
            return (row[column / 8] >> (7 - column % 8)) & 1u;
        case 4:
            return (row[column / 2] >> (column % 2 == 0 ? 4 : 0)) & 0xFu;
        case 8:
            return row[column];
        case 16:
            return row[column * 2] | std::uint32_t(row[column * 2 + 1]) << 8;
        case 24:
            return row[column * 3] | std::uint32_t(row[column * 3 + 1]) << 8 |
                   std::uint32_t(row[column * 3 + 2]) << 16;
        default:
            return row[column * 4] | std::uint32_t(row[column * 4 + 1]) << 8 |
                   std::uint32_t(row[column * 4 + 2]) << 16 |
                   std::uint32_t(row[column * 4 + 3]) << 24;
    }
}

std::uint32_t BmpImage::Rgb(std::int32_t x, std::int32_t y) const {
    const std::uint32_t value = RawValue(x, y);
    // An index past the palette reads as black.
    if (bits_ <= 8) return value < palette_.size() ? palette_[value] : 0;
    if (bits_ == 24) return value;
    return Channel(value, masks_[0]) << 16 | Channel(value, masks_[1]) << 8 |
           Channel(value, masks_[2]);
}

bool BmpImage::ShowsColour(std::int32_t x, std::int32_t y, std::uint32_t rgb) const {
    if (bits_ <= 8 || bits_ == 24) return Rgb(x, y) == rgb;
    const std::uint32_t value = RawValue(x, y);
    for (int i = 0; i < 3; ++i) {
        // Mask 0 is red, compared with bits 16 to 23 of rgb, then green and blue.
        if (!SameChannel(value, masks_[i], rgb >> (16 - 8 * i) & 0xFF)) return false;
    }
    return true;
}

Raster BmpImage::ToRaster() const {
    Raster raster(width_, height_);
    for (std::int32_t y = 0; y < height_; ++y) {
        std::uint8_t* out = raster.Row(y);
        for (std::int32_t x = 0; x < width_; ++x) {
            const std::uint32_t rgb = Rgb(x, y);
            out[0] = std::uint8_t(rgb & 0xFF);
            out[1] = std::uint8_t(rgb >> 8 & 0xFF);
            out[2] = std::uint8_t(rgb >> 16 & 0xFF);
            out += 3;
        }
    }
    return raster;
}

std::optional<Raster> DecodeBmp(std::span<const std::uint8_t> file, std::size_t maxBytes) {
    auto image = BmpImage::Parse(file);
    // The size is checked before the raster is allocated.
    if (!image || RasterBytes(image->Width(), image->Height()) > maxBytes) return std::nullopt;
    return image->ToRaster();
}

}  // namespace korvane
