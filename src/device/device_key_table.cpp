/*
 * Translates stored button codes into the receiver's wire codes by a direct table lookup; the
 * table holds one entry for each stored code from 0 to DeviceKeyTableSize - 1.
 */
#include "device/device_key_table.h"

namespace korvane {

// Keyboard keys: position numbers of the 104-key PC layout; media and application keys
// 150 to 167; mouse buttons 0x87 to 0x8B: 181 to 185.
const std::array<std::uint8_t, DeviceKeyTableSize> DeviceKeyTable{
    0,   31,  50,  48,  33,  19,  34,  35,  36,  24,  37,  38,  39,  52,  51,  25,   // 0-15
    26,  17,  20,  32,  21,  23,  49,  18,  47,  22,  46,  1,   2,   3,   4,   5,    // 16-31
    6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  27,  28,  29,  30,  40,   // 32-47
    41,  42,  43,  45,  53,  54,  55,  56,  59,  61,  75,  76,  79,  89,  83,  84,   // 48-63
    80,  81,  85,  86,  110, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122,  // 64-79
    123, 124, 125, 126, 129, 130, 131, 132, 133, 134, 135, 107, 90,  99,  93,  98,   // 80-95
    103, 92,  97,  102, 91,  96,  101, 95,  100, 104, 105, 106, 108, 150, 151, 152,  // 96-111
    153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 58,   // 112-127
    64,  44,  57,  60,  62,  127, 128, 181, 182, 183, 184, 185, 136, 137,            // 128-141
};

std::uint8_t WireCode(std::uint8_t storedCode) {
    return storedCode < DeviceKeyTable.size() ? DeviceKeyTable[storedCode] : 0;
}

}  // namespace korvane
