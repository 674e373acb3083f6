#pragma once
// The two fixed values that profile files, the macro file and the receiver share.

#include <cstddef>
#include <cstdint>
#include <span>

namespace korvane {

// Start value of the 16-bit additive checksum of profile and macro files.
inline constexpr std::uint16_t ChecksumStart = 0x4B56;
// Check byte of a button's event stream is eventCount XOR this value; the receiver knows it.
inline constexpr std::uint8_t CheckConstant = 0xA5;

// Sum of the bytes modulo 65536, starting at ChecksumStart.
std::uint16_t AdditiveChecksum(std::span<const std::uint8_t> bytes);

// A record's bytes as a span, for checksums and whole-record I/O.
template <typename Record>
std::span<const std::uint8_t> BytesOf(const Record& record) {
    return {reinterpret_cast<const std::uint8_t*>(&record), sizeof(Record)};
}
template <typename Record>
std::span<std::uint8_t> MutableBytesOf(Record& record) {
    return {reinterpret_cast<std::uint8_t*>(&record), sizeof(Record)};
}

}  // namespace korvane
