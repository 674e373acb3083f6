#pragma once
// DeviceKeyTable: the wire code the receiver expects for each code stored in a ButtonAction.

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvane {

inline constexpr std::size_t DeviceKeyTableSize = 142;
extern const std::array<std::uint8_t, DeviceKeyTableSize> DeviceKeyTable;

// DeviceKeyTable[code]; codes without an entry (142 and above, only from foreign files) send 0,
// the code that means "nothing".
std::uint8_t WireCode(std::uint8_t storedCode);

}  // namespace korvane
