#include "skin/png_reader.h"

#include <png.h>

#include "skin/picture_limits.h"

namespace korvane {

std::optional<Raster> DecodePng(std::span<const std::uint8_t> file, std::size_t maxBytes) {
    if (file.empty()) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // On failure libpng releases what it holds itself.
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) {
        return std::nullopt;
    }
    if (!PictureSizeAllowed(image.width, image.height) ||
        RasterBytes(image.width, image.height) > maxBytes) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_BGR;
    Raster raster(static_cast<std::int32_t>(image.width), static_cast<std::int32_t>(image.height));
    // Transparent pixels are laid over black; opaque ones keep their exact colour.
    const png_color black{0, 0, 0};
    // finish_read releases the reader whether it succeeds or not.
    if (png_image_finish_read(&image, &black, raster.Data(), raster.Stride(), nullptr) == 0) {
        return std::nullopt;
    }
    return raster;
}

}  // namespace korvane
