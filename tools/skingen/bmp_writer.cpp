#include "bmp_writer.h"

#include <cstdint>

#include "byte_sink.h"

namespace skingen {

void writeBmp24(const std::filesystem::path& path, const QImage& image) {
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    const std::uint32_t rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = rowBytes * height;
    constexpr std::uint32_t headerBytes = 14 + 40;

    ByteSink out;
    out.bytes("BM");
    out.u32(headerBytes + pixelBytes);
    out.u32(0);
    out.u32(headerBytes);
    out.u32(40);  // BITMAPINFOHEADER
    out.u32(width);
    out.u32(height);  // positive: bottom-up
    out.u16(1);
    out.u16(24);
    out.u32(0);  // no compression
    out.u32(pixelBytes);
    out.u32(2835);  // 72 dpi
    out.u32(2835);
    out.u32(0);
    out.u32(0);
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            out.u8(static_cast<std::uint8_t>(qBlue(c)));
            out.u8(static_cast<std::uint8_t>(qGreen(c)));
            out.u8(static_cast<std::uint8_t>(qRed(c)));
        }
        for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) {
            out.u8(0);
        }
    }
    out.save(path);
}

}  // namespace skingen
