/*
 * Reads skin picture files into rasters, choosing the decoder by extension, and keeps picture
 * names inside the skin folder. SkinPictureLoader caches each decoded picture, or its absence,
 * under the normal form of its name and charges each new raster against one shrinking budget.
 * LoadScaled tries the @Nx file first and, at scale 2 only, falls back to doubling the plain
 * picture.
 */
#include "skin/skin_picture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "skin/bmp_reader.h"
#include "skin/file_bytes.h"
#include "skin/jpeg_reader.h"
#include "skin/png_reader.h"

namespace korvane {

std::optional<Raster> LoadSkinPicture(const std::string& path, std::size_t maxBytes) {
    // No picture that fits comes from a larger file: a 32-bit bitmap's pixels take 4/3 of the
    // raster's, and 64 KiB leave room for the headers and the colour table.
    const std::size_t fileLimit = std::min(MaxPictureFileSize, maxBytes / 3 * 4 + 64 * 1024);
    const auto bytes = ReadPictureFile(path, fileLimit);
    if (!bytes) return std::nullopt;
    const std::string_view name = path;
    std::optional<Raster> picture;
    if (name.ends_with(".jpg") || name.ends_with(".jpeg")) {
        picture = DecodeJpeg(*bytes, maxBytes);
    } else if (name.ends_with(".png")) {
        picture = DecodePng(*bytes, maxBytes);
    } else {
        picture = DecodeBmp(*bytes, maxBytes);
    }
    if (!picture || picture->Empty()) return std::nullopt;
    return picture;
}

bool NamesFileInsideFolder(std::string_view name) {
    const std::filesystem::path path(name);
    // An empty name is not absolute, so it needs its own check; any ".." part rejects the name.
    if (name.empty() || path.is_absolute()) return false;
    return std::none_of(path.begin(), path.end(),
                        [](const std::filesystem::path& part) { return part == ".."; });
}

// At scale 2, "a.b/c" gives "a.b/c@2x", because a dot before the file name's start is no
// extension.
std::string ScaledPictureName(std::string_view name, std::int32_t scale) {
    if (scale == 1) return std::string(name);
    const std::size_t slash = name.find_last_of("/\\");
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    std::size_t dot = name.rfind('.');
    // A leading dot starts a hidden file's name, not an extension.
    if (dot == std::string_view::npos || dot <= start) dot = name.size();
    return std::string(name.substr(0, dot)) + "@" + std::to_string(scale) + "x" +
           std::string(name.substr(dot));
}

SkinPictureLoader::SkinPictureLoader(std::string folder, std::size_t budget)
    : folder_(std::move(folder)), left_(budget) {}

std::shared_ptr<Raster> SkinPictureLoader::Load(std::string_view name) {
    if (!NamesFileInsideFolder(name)) return nullptr;
    const std::string key = std::filesystem::path(name).lexically_normal().generic_string();
    if (const auto known = decoded_.find(key); known != decoded_.end()) return known->second;
    std::shared_ptr<Raster> picture;
    if (auto loaded = LoadSkinPicture(folder_ + std::string(name), left_)) {
        left_ -= loaded->ByteSize();
        picture = std::make_shared<Raster>(std::move(*loaded));
    }
    // Failures are cached as null, so a missing file or one over the budget is never read again.
    decoded_.emplace(key, picture);
    return picture;
}

std::shared_ptr<Raster> SkinPictureLoader::LoadScaled(std::string_view name, std::int32_t scale) {
    const std::string scaledName = ScaledPictureName(name, scale);
    // At scale 1 the scaled name is the name itself; at scales other than 1 and 2 a missing scaled
    // file gives nothing.
    if (auto scaled = Load(scaledName); scaled || scale != 2) return scaled;
    const auto picture = Load(name);
    if (!picture || RasterBytes(picture->Width() * 2, picture->Height() * 2) > left_)
        return nullptr;
    auto doubled = std::make_shared<Raster>(Doubled(*picture));
    left_ -= doubled->ByteSize();
    // The doubled picture replaces the null cached for the missing scaled file, so the next call
    // finds it.
    decoded_[std::filesystem::path(scaledName).lexically_normal().generic_string()] = doubled;
    return doubled;
}

}  // namespace korvane
