#pragma once
// The readings of a connected receiver as `korvanectl status` prints them, whether korvanectl
// read them itself or the running program answered with its own.

#include <string>

#include "configuration/device_config.h"

namespace korvane {

// "Receiver: found, firmware F", the DPI level the mouse reported (with its DPI in the current
// profile) and the battery of the raw level `batteryLevel` (negative: none yet), its line ending
// in `batteryNote` (the time left, when the caller knows it); one line each.
std::string ReceiverStatusText(DeviceConfig& config, const std::string& firmware, int batteryLevel,
                               const std::string& batteryNote = {});

}  // namespace korvane
