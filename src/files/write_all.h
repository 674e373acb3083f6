#pragma once
// Writing every byte to a descriptor, through short writes and interruptions.

#include <cstdint>
#include <span>

namespace korvane {

// False with errno set when a write failed (a full disk, a file size limit, a closed pipe).
bool WriteAll(int fd, std::span<const std::uint8_t> bytes);

}  // namespace korvane
