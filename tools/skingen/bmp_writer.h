#pragma once
// Windows bitmap files, rows bottom-up, each row padded to 4 bytes.

#include <QImage>
#include <filesystem>

namespace skingen {

// 24 bits per pixel. Throws std::runtime_error when the file cannot be written.
void writeBmp24(const std::filesystem::path& path, const QImage& image);

// 1 bit per pixel with a two-entry colour table holding the picture's colours, darker first.
// Throws std::runtime_error when the picture has more than two colours or the file cannot be
// written.
void writeBmp1(const std::filesystem::path& path, const QImage& image);

}  // namespace skingen
