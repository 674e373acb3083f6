/*
 * Builds a window outline from a mask bitmap and hands it to the window. CreateShapeRegion scans
 * each row for maximal runs of pixels that are not the transparent colour, one rectangle per run.
 * ApplyWindowShape passes the result to SetShape, or null when the mask does not load.
 */
#include "skin/shape_region.h"

#include "skin/bmp_reader.h"
#include "skin/file_bytes.h"
#include "skin/skin_owner.h"

namespace korvane {

std::optional<ShapeRegion> CreateShapeRegion(const std::string& maskPath, TColor transparent) {
    const auto bytes = ReadPictureFile(maskPath);
    if (!bytes) return std::nullopt;
    const auto mask = BmpImage::Parse(*bytes);
    if (!mask) return std::nullopt;
    const int bits = mask->BitsPerPixel();
    if (bits != 1 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::nullopt;
    // The colour is packed as 0xRRGGBB, the form ShowsColour compares against.
    const std::uint32_t clear = std::uint32_t(RedOf(transparent)) << 16 |
                                std::uint32_t(GreenOf(transparent)) << 8 | BlueOf(transparent);
    const auto inside = [&](std::int32_t x, std::int32_t y) {
        return !mask->ShowsColour(x, y, clear);
    };

    ShapeRegion region;
    region.Bounds = {0, 0, mask->Width(), mask->Height()};
    for (std::int32_t y = 0; y < mask->Height(); ++y) {
        std::int32_t x = 0;
        while (x < mask->Width()) {
            if (!inside(x, y)) {
                ++x;
                continue;
            }
            const std::int32_t start = x;
            while (x < mask->Width() && inside(x, y)) ++x;
            // Each run is one row high and ends at the first outside pixel. For example, opaque
            // pixels 2 to 4 on row y give {2, y, 5, y + 1}.
            region.Rects.push_back({start, y, x, y + 1});
        }
    }
    return region;
}

bool ApplyWindowShape(SkinOwner& window, const std::string& maskPath, TColor transparent) {
    const auto region = CreateShapeRegion(maskPath, transparent);
    // A mask that fails to load or has another depth passes null to SetShape.
    return window.SetShape(region ? &*region : nullptr);
}

}  // namespace korvane
