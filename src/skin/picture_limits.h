#pragma once
// Limits that keep untrusted pictures from asking for huge allocations.

#include <cstddef>
#include <cstdint>

namespace korvane {

constexpr std::int32_t MaxPictureSide = 16384;
constexpr std::int64_t MaxPicturePixels = std::int64_t{16384} * 4096;
// Largest picture file read into memory.
constexpr std::size_t MaxPictureFileSize = 256u * 1024 * 1024;
// Bytes of decoded pictures that one skin may keep; a picture beyond what is left of it is
// refused like a missing one. The BackBuffer, a copy of the normal picture, comes on top.
constexpr std::size_t SkinPictureBudget = 64u * 1024 * 1024;

constexpr bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height <= MaxPicturePixels;
}

}  // namespace korvane
