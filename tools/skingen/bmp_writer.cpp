/*
 * Writes QImages as uncompressed BMP files, building all the bytes in a ByteSink and saving them
 * in one step. Both writers emit the 14-byte file header, then the 40-byte info header, then rows
 * from bottom to top. The 1-bit writer puts a two-entry colour table between the headers and the
 * pixels and packs each row itself, while the 24-bit writer hands its rows to writeBottomUpPixels.
 */
#include "bmp_writer.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "byte_sink.h"
#include "dib.h"

namespace skingen {

namespace {

// These are the 14-byte file header and the 40-byte info header. The pixel offset is this size
// plus any colour table.
constexpr std::uint32_t headerBytes = 14 + 40;
constexpr std::uint32_t pixelsPerMetre = 2835;  // 72 dpi

// The header holds "BM", the whole file size, a zero word covering both reserved fields, and the
// offset of the pixel data.
void writeFileHeader(ByteSink& out, std::uint32_t pixelsAt, std::uint32_t fileBytes) {
    out.bytes("BM");
    out.u32(fileBytes);
    out.u32(0);
    out.u32(pixelsAt);
}

// The picture's colours without alpha, darker first, two entries when it has only one.
std::vector<QRgb> twoColours(const QImage& image, const std::filesystem::path& path) {
    std::vector<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off, so pixels that differ only in alpha count as one colour.
            const QRgb c = image.pixel(x, y) & RGB_MASK;
            if (std::find(colours.begin(), colours.end(), c) != colours.end()) continue;
            if (colours.size() == 2) {
                // The scan stops at the first third colour.
                throw std::runtime_error(path.string() + " has more than two colours");
            }
            colours.push_back(c);
        }
    }
    // An image with no pixels gets black. A single colour is repeated, so the table always has
    // exactly two entries.
    if (colours.empty()) colours.push_back(0);
    if (colours.size() == 1) colours.push_back(colours.front());
    // Entries are sorted by gray level, with the raw value breaking ties: black and white put
    // black at index 0.
    std::sort(colours.begin(), colours.end(), [](QRgb a, QRgb b) {
        return qGray(a) < qGray(b) || (qGray(a) == qGray(b) && a < b);
    });
    return colours;
}

}  // namespace

void writeBmp24(const std::filesystem::path& path, const QImage& image) {
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // Each row uses 3 bytes per pixel, rounded up to a multiple of 4: width 5 gives 15 bytes,
    // padded to 16.
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = rowBytes * height;

    ByteSink out;
    writeFileHeader(out, headerBytes, headerBytes + pixelBytes);
    writeInfoHeader(out, width, height, 24, pixelBytes, pixelsPerMetre);  // positive: bottom-up
    writeBottomUpPixels(out, image, false, rowBytes);
    out.save(path);
}

void writeBmp1(const std::filesystem::path& path, const QImage& image) {
    const std::vector<QRgb> colours = twoColours(image, path);
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // One bit per pixel is rounded up to whole 4-byte words: width 5 takes 4 bytes, and width 33
    // takes 8.
    const std::uint32_t rowBytes = (width + 31) / 32 * 4;
    const std::uint32_t pixelBytes = rowBytes * height;
    constexpr std::uint32_t tableBytes = 2 * 4;

    ByteSink out;
    writeFileHeader(out, headerBytes + tableBytes, headerBytes + tableBytes + pixelBytes);
    writeInfoHeader(out, width, height, 1, pixelBytes, pixelsPerMetre);
    for (const QRgb c : colours) {
        out.u8(static_cast<std::uint8_t>(qBlue(c)));
        out.u8(static_cast<std::uint8_t>(qGreen(c)));
        out.u8(static_cast<std::uint8_t>(qRed(c)));
        out.u8(0);
    }
    // The rows go out from the last image row to the first, matching the positive height that
    // marks the file as bottom-up.
    for (int y = image.height() - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(rowBytes, 0);
        for (int x = 0; x < image.width(); ++x) {
            // Only pixels of the lighter entry set a bit. In a one-colour image both entries are
            // equal, so every bit stays 0.
            if ((image.pixel(x, y) & RGB_MASK) == colours[1] && colours[1] != colours[0]) {
                // The leftmost pixel goes in the high bit: x = 9 sets 0x40 in byte 1.
                row[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.append(row);
    }
    out.save(path);
}

}  // namespace skingen
