#pragma once
// The device-independent bitmap pieces that BMP and icon files share.

#include <QImage>
#include <cstdint>

#include "byte_sink.h"

namespace skingen {

// BITMAPINFOHEADER without compression.
void writeInfoHeader(ByteSink& out, std::uint32_t width, std::uint32_t height,
                     std::uint16_t bitsPerPixel, std::uint32_t imageBytes,
                     std::uint32_t pixelsPerMetre);

// The image's pixels, bottom row first, as blue, green, red (and alpha when asked), each row
// padded with zeros to `rowBytes`.
void writeBottomUpPixels(ByteSink& out, const QImage& image, bool withAlpha,
                         std::uint32_t rowBytes);

}  // namespace skingen
