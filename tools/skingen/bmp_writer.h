#pragma once
// Windows bitmap files: 24 bits per pixel, rows bottom-up, each row padded to 4 bytes.

#include <QImage>
#include <filesystem>

namespace skingen {

// Throws std::runtime_error when the file cannot be written.
void writeBmp24(const std::filesystem::path& path, const QImage& image);

}  // namespace skingen
