#pragma once
// File-format facts that the skin engine hides by design: how a bitmap is stored on disk and
// how many images an icon file holds.

#include <filesystem>
#include <optional>

namespace skintest {

struct BitmapFormat {
    int bitsPerPixel = 0;
    bool bottomUp = false;
    int coloursUsed = 0;  // the colour table's entries as the header gives them, 0 for all
};

std::optional<BitmapFormat> readBitmapFormat(const std::filesystem::path& path);

// A PNG file's header.
struct PngFormat {
    int bitDepth = 0;
    int colourType = 0;  // 2: RGB
    bool interlaced = false;
};

std::optional<PngFormat> readPngFormat(const std::filesystem::path& path);

// Number of images in an icon file, or nothing when the header is not an icon's.
std::optional<int> iconImageCount(const std::filesystem::path& path);

}  // namespace skintest
