#pragma once
// A little-endian byte buffer that is written to a file in one piece.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace skingen {

class ByteSink {
public:
    void u8(std::uint8_t v) { data_.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void bytes(std::string_view s);
    void append(const std::vector<std::uint8_t>& more);
    std::size_t size() const { return data_.size(); }
    const std::vector<std::uint8_t>& data() const { return data_; }

    // Throws std::runtime_error when the file cannot be written.
    void save(const std::filesystem::path& path) const;

private:
    std::vector<std::uint8_t> data_;
};

}  // namespace skingen
