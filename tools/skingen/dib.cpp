/*
 * Writes the shared pieces of an uncompressed device-independent bitmap into a ByteSink. The first
 * piece is the 40-byte info header, with one plane and the same resolution for both axes. The
 * second is the pixel rows, bottom row first, in blue, green, red order with optional alpha, each
 * row padded with zeros up to the caller's row size.
 */
#include "dib.h"

namespace skingen {

void writeInfoHeader(ByteSink& out, std::uint32_t width, std::uint32_t height,
                     std::uint16_t bitsPerPixel, std::uint32_t imageBytes,
                     std::uint32_t pixelsPerMetre) {
    out.u32(40);
    out.u32(width);
    out.u32(height);
    out.u16(1);
    out.u16(bitsPerPixel);
    out.u32(0);  // no compression
    out.u32(imageBytes);
    out.u32(pixelsPerMetre);
    out.u32(pixelsPerMetre);
    out.u32(0);
    out.u32(0);
}

void writeBottomUpPixels(ByteSink& out, const QImage& image, bool withAlpha,
                         std::uint32_t rowBytes) {
    const std::uint32_t pixelBytes = withAlpha ? 4 : 3;
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            out.u8(static_cast<std::uint8_t>(qBlue(c)));
            out.u8(static_cast<std::uint8_t>(qGreen(c)));
            out.u8(static_cast<std::uint8_t>(qRed(c)));
            if (withAlpha) out.u8(static_cast<std::uint8_t>(qAlpha(c)));
        }
        // Padding starts after the row's pixel bytes. For example, a 3-pixel row without alpha is
        // 9 bytes, so a rowBytes of 12 adds three zeros.
        for (auto pad = static_cast<std::uint32_t>(image.width()) * pixelBytes; pad < rowBytes;
             ++pad) {
            out.u8(0);
        }
    }
}

}  // namespace skingen
