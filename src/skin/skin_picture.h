#pragma once
// LoadSkinPicture: a skin's picture file as a 24-bit raster; SkinPictureLoader: the pictures
// of one skin, each file decoded once, all within one memory budget.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "skin/picture_limits.h"
#include "skin/raster.h"

namespace korvane {

// Files ending in ".jpg" or ".jpeg" (lower case, as written) are decoded as JPEG, those ending
// in ".png" as PNG, all others as Windows bitmaps. An empty path, a missing or undecodable file, a
// picture without pixels and one whose raster would take more than maxBytes give nothing.
std::optional<Raster> LoadSkinPicture(const std::string& path,
                                      std::size_t maxBytes = SkinPictureBudget);

// A picture name from a skin description file may name only a file inside the skin folder:
// a relative name without a parent step ("..").
bool NamesFileInsideFolder(std::string_view name);

// The name of a picture drawn for `scale` device pixels per logical pixel: the name itself at
// scale 1, else "@2x" (the scale) inserted before the extension of its file name
// (normal.bmp: normal@2x.bmp; arrows/up: arrows/up@2x).
std::string ScaledPictureName(std::string_view name, std::int32_t scale);

class SkinPictureLoader {
public:
    // Pictures are read from folder + name; together they may take `budget` bytes.
    SkinPictureLoader(std::string folder, std::size_t budget);

    // The picture the name gives, shared by every name for the same file; none when the name
    // is empty or leaves the folder, the file is missing or undecodable, or the picture does
    // not fit in what is left of the budget.
    std::shared_ptr<Raster> Load(std::string_view name);
    // The picture of the name at the scale: its scaled file, or else, at scale 2, its own
    // picture doubled.
    std::shared_ptr<Raster> LoadScaled(std::string_view name, std::int32_t scale);
    // What is left of the budget.
    std::size_t Left() const { return left_; }

private:
    std::string folder_;
    std::size_t left_;
    // By the name's normal form; a file that gave nothing is remembered too.
    std::map<std::string, std::shared_ptr<Raster>> decoded_;
};

}  // namespace korvane
