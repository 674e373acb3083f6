/*
 * Sets or clears one event's bit in pressFlags: event 13 uses byte 1, bit 5.
 */
#include "configuration/macro_record.h"

namespace korvane {

void ButtonAction::setPress(int event, bool press) {
    auto& byte = pressFlags[event / 8];
    const auto bit = static_cast<std::uint8_t>(1u << (event % 8));
    byte = static_cast<std::uint8_t>(press ? (byte | bit) : (byte & ~bit));
}

}  // namespace korvane
