// Fuzz target: the JPEG loader.

#include <cstddef>
#include <cstdint>
#include <span>

#include "skin/jpeg_reader.h"

// The decoded result is dropped, so an input fails only if decoding crashes or aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)korvane::DecodeJpeg(std::span<const std::uint8_t>(data, size));
    return 0;
}
