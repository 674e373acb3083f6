// Fuzz target: the PNG loader.

#include <cstddef>
#include <cstdint>
#include <span>

#include "skin/png_reader.h"

// The decoded result is dropped, so an input fails only if decoding crashes or aborts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)korvane::DecodePng(std::span<const std::uint8_t>(data, size));
    return 0;
}
