#include "bmp_writer.h"

#include <cstdint>

#include "byte_sink.h"
#include "dib.h"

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
    writeInfoHeader(out, width, height, 24, pixelBytes, 2835);  // 72 dpi; positive: bottom-up
    writeBottomUpPixels(out, image, false, rowBytes);
    out.save(path);
}

}  // namespace skingen
