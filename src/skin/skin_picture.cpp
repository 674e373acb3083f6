#include "skin/skin_picture.h"

#include <string_view>

#include "skin/bmp_reader.h"
#include "skin/file_bytes.h"
#include "skin/jpeg_reader.h"

namespace korvane {

std::optional<Raster> LoadSkinPicture(const std::string& path) {
    const auto bytes = ReadPictureFile(path);
    if (!bytes) return std::nullopt;
    const std::string_view name = path;
    const bool jpeg = name.ends_with(".jpg") || name.ends_with(".jpeg");
    auto picture = jpeg ? DecodeJpeg(*bytes) : DecodeBmp(*bytes);
    if (!picture || picture->Empty()) return std::nullopt;
    return picture;
}

}  // namespace korvane
