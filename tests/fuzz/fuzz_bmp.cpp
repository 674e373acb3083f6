// Fuzz target: the bitmap reader and the mask reading on top of it.

#include <cstddef>
#include <cstdint>
#include <span>

#include "skin/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    if (const auto image = korvane::BmpImage::Parse(file)) {
        const korvane::Raster raster = image->ToRaster();
        for (std::int32_t y = 0; y < image->Height(); ++y) {
            for (std::int32_t x = 0; x < image->Width(); ++x) (void)image->RawValue(x, y);
        }
        (void)raster;
    }
    return 0;
}
