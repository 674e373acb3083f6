/*
 * Builds a little-endian byte buffer from u8 upward: u16 passes its low byte and then its high
 * byte to u8, and u32 passes its low half and then its high half to u16. save writes the whole
 * buffer to a truncated file in one call.
 */
#include "byte_sink.h"

#include <fstream>
#include <stdexcept>

namespace skingen {

void ByteSink::u16(std::uint16_t v) {
    u8(static_cast<std::uint8_t>(v & 0xFF));
    u8(static_cast<std::uint8_t>(v >> 8));
}

// Example: 0x12345678 is stored as the bytes 78 56 34 12.
void ByteSink::u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v & 0xFFFF));
    u16(static_cast<std::uint16_t>(v >> 16));
}

void ByteSink::bytes(std::string_view s) {
    for (char c : s) {
        u8(static_cast<std::uint8_t>(c));
    }
}

void ByteSink::append(const std::vector<std::uint8_t>& more) {
    data_.insert(data_.end(), more.begin(), more.end());
}

void ByteSink::save(const std::filesystem::path& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data_.data()),
               static_cast<std::streamsize>(data_.size()));
    // The stream is tested only after the write, so a file that failed to open and a failed write
    // both end in the same throw.
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace skingen
