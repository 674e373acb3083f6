#pragma once
// Windows icon files holding several sizes, each a 32-bit bitmap with an AND mask.

#include <QImage>
#include <filesystem>
#include <vector>

namespace skingen {

// `images` are square ARGB pictures of at most 256 pixels. Throws std::runtime_error when
// the file cannot be written.
void writeIco(const std::filesystem::path& path, const std::vector<QImage>& images);

}  // namespace skingen
