#include "skin/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "skin/picture_limits.h"

namespace korvane {

std::optional<std::vector<std::uint8_t>> ReadPictureFile(const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > MaxPictureFileSize) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    if (!in || static_cast<std::uintmax_t>(in.gcount()) != size) return std::nullopt;
    return bytes;
}

}  // namespace korvane
