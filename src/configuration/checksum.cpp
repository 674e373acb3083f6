/*
 * Adds each byte onto ChecksumStart in 16-bit arithmetic, so the sum wraps modulo 65536.
 */
#include "configuration/checksum.h"

namespace korvane {

std::uint16_t AdditiveChecksum(std::span<const std::uint8_t> bytes) {
    std::uint16_t sum = ChecksumStart;
    for (std::uint8_t b : bytes) sum = static_cast<std::uint16_t>(sum + b);
    return sum;
}

}  // namespace korvane
