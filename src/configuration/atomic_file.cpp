/*
 * Reads a regular file whole under a size cap, and replaces a file by writing a sibling
 * "<path>.part" and renaming it over the target.
 */
#include "configuration/atomic_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

namespace korvane {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::size_t limit) {
    // Only regular files: a FIFO or device node could block or never end.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::array<char, 64 * 1024> chunk;
    // The loop stops once limit + 1 bytes are held or the stream fails; a short final read sets
    // failbit with eofbit. With limit 100 and a 200-byte file, one read yields 200, wanted is
    // min(200, 101) = 101, and the loop ends.
    while (bytes.size() <= limit && in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto wanted =
            std::min<std::size_t>(static_cast<std::size_t>(in.gcount()), limit + 1 - bytes.size());
        bytes.insert(bytes.end(), chunk.begin(),
                     chunk.begin() + static_cast<std::ptrdiff_t>(wanted));
    }
    // Only badbit marks a read error; the fail and eof bits left by reaching the end are normal.
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace korvane
