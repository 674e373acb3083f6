/*
 * Builds a Windows icon file from several square pictures. writeIco first turns each picture into
 * a body with iconImage, so that it knows their sizes. It then writes the 6-byte header, one
 * 16-byte directory entry per picture with its body's size and offset, and finally the bodies in
 * the same order.
 */
#include "ico_writer.h"

#include <cstdint>

#include "byte_sink.h"
#include "dib.h"

namespace skingen {
namespace {

// One icon image: BITMAPINFOHEADER with doubled height, BGRA rows bottom-up, then the AND
// mask (1 bit per pixel, rows padded to 4 bytes; set bits are transparent).
ByteSink iconImage(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const auto size = static_cast<std::uint32_t>(image.width());
    // Each mask row is padded to a multiple of 4 bytes: 48 pixels give (48 + 31) / 32 * 4 = 8
    // bytes.
    const std::uint32_t maskRow = (size + 31) / 32 * 4;
    ByteSink out;
    // The header height is doubled because it covers both the colour rows and the mask rows. The
    // image size counts both: 4 bytes per pixel plus the mask.
    writeInfoHeader(out, size, size * 2, 32, size * size * 4 + maskRow * size, 0);
    writeBottomUpPixels(out, image, true, size * 4);
    // Mask rows go bottom-up, in the same order as the pixel rows. A fully transparent pixel sets
    // its bit, high bit first: x 10 sets 0x20 in byte 1.
    for (int y = image.height() - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 0) {
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.append(row);
    }
    return out;
}

}  // namespace

void writeIco(const std::filesystem::path& path, const std::vector<QImage>& images) {
    std::vector<ByteSink> bodies;
    for (const QImage& image : images) {
        bodies.push_back(iconImage(image));
    }
    ByteSink out;
    out.u16(0);
    out.u16(1);  // icon
    out.u16(static_cast<std::uint16_t>(images.size()));
    // Bodies start after the header and all directory entries: with 3 pictures the first is at 6 +
    // 48 = 54.
    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].width();
        // The format stores 256 as 0 in its one-byte width and height fields.
        out.u8(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
        out.u8(static_cast<std::uint8_t>(size >= 256 ? 0 : size));
        out.u8(0);
        out.u8(0);
        out.u16(1);
        out.u16(32);
        out.u32(static_cast<std::uint32_t>(bodies[i].size()));
        out.u32(offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const ByteSink& body : bodies) {
        out.append(body.data());
    }
    out.save(path);
}

}  // namespace skingen
