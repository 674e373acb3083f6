/*
 * Reads only the first bytes of a bitmap, PNG or icon file and takes format fields from fixed
 * header offsets. Each reader returns nothing when the file cannot be read, is too short, or has
 * the wrong leading bytes. A shared little-endian helper decodes the multi-byte fields of the
 * bitmap and icon headers.
 */
#include "skin_reader.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "files/read_file.h"

namespace skintest {

namespace {

// 64 bytes are enough for the 54 bitmap header bytes and the 33 bytes of PNG signature and IHDR.
constexpr std::size_t HeaderBytes = 64;

// The helper walks from the highest byte down, shifting as it goes; for example, the bytes 0x36,
// 0x00 give 0x0036, which is 54. The caller must make sure at + bytes lies within b.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
    return v;
}

}  // namespace

std::optional<BitmapFormat> readBitmapFormat(const std::filesystem::path& path) {
    const auto b = korvane::ReadWholeFile(path, HeaderBytes);
    if (!b || b->size() < 54 || (*b)[0] != 'B' || (*b)[1] != 'M') return std::nullopt;
    // These are bits per pixel at offset 28, a signed height at 22 where a positive height means
    // rows are stored bottom-up, and colours used at 46.
    return BitmapFormat{static_cast<int>(le(*b, 28, 2)),
                        static_cast<std::int32_t>(le(*b, 22, 4)) > 0,
                        static_cast<int>(le(*b, 46, 4))};
}

std::optional<PngFormat> readPngFormat(const std::filesystem::path& path) {
    static constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto b = korvane::ReadWholeFile(path, HeaderBytes);
    // The signature, then the IHDR chunk: length, type, width, height, depth, colour type,
    // compression, filter, interlace.
    if (!b || b->size() < 33 ||
        !std::equal(std::begin(Signature), std::end(Signature), b->begin()) ||
        std::string(b->begin() + 12, b->begin() + 16) != "IHDR") {
        return std::nullopt;
    }
    // The bit depth is at byte 24, the colour type at 25 and the interlace method at 28, where any
    // nonzero value means interlaced.
    return PngFormat{(*b)[24], (*b)[25], (*b)[28] != 0};
}

std::optional<int> iconImageCount(const std::filesystem::path& path) {
    const auto b = korvane::ReadWholeFile(path, 1 << 20);
    // An icon header holds a reserved 0, the type 1 and then the image count. Each directory entry
    // takes 16 bytes, so a count of 3 needs at least 54 bytes; a file shorter than that is
    // rejected.
    if (!b || b->size() < 6 || le(*b, 0, 2) != 0 || le(*b, 2, 2) != 1) return std::nullopt;
    const auto count = static_cast<int>(le(*b, 4, 2));
    if (b->size() < 6 + 16 * static_cast<std::size_t>(count)) return std::nullopt;
    return count;
}

}  // namespace skintest
