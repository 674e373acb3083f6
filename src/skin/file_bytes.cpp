#include "skin/file_bytes.h"

#include "files/read_file.h"
#include "skin/picture_limits.h"

namespace korvane {

std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    auto bytes = ReadWholeFile(path, MaxPictureFileSize);
    if (!bytes || bytes->size() > MaxPictureFileSize) return std::nullopt;
    return bytes;
}

}  // namespace korvane
