#include "skin/skin_picture.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "configuration/atomic_file.h"
#include "skin/bmp_reader.h"
#include "skin/jpeg_reader.h"
#include "skin/picture_limits.h"

namespace korvane {

std::optional<Raster> LoadSkinPicture(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto bytes = ReadWholeFile(path, MaxPictureFileSize);
    if (!bytes || bytes->size() > MaxPictureFileSize) return std::nullopt;
    const std::string_view name = path;
    const bool jpeg = name.ends_with(".jpg") || name.ends_with(".jpeg");
    auto picture = jpeg ? DecodeJpeg(*bytes) : DecodeBmp(*bytes);
    if (!picture || picture->Empty()) return std::nullopt;
    return picture;
}

}  // namespace korvane
