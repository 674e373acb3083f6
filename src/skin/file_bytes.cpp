/*
 * Reads a picture file whole, refusing files above a size limit.
 */
#include "skin/file_bytes.h"

#include "files/read_file.h"

namespace korvane {

std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& path,
                                                         std::size_t limit) {
    if (path.empty()) return std::nullopt;
    auto bytes = ReadWholeFile(path, limit);
    // A result above the limit is refused here, whatever the reader returned.
    if (!bytes || bytes->size() > limit) return std::nullopt;
    return bytes;
}

}  // namespace korvane
