#pragma once
// The commands that program one mouse button.

#include <vector>

#include "configuration/macro_record.h"
#include "device/device_command.h"

namespace korvane {

// A single code: 'S' with the wire code; no code and no events: 'S' with zeros; otherwise the
// event stream (button, count, check byte, press flags, event codes) in 4-byte 'Q' chunks,
// codes translated from offset 8 on, then 'R'. An event count above 40 is read as 40.
std::vector<DeviceCommand> ButtonCommands(const ButtonAction& stored, int button);

}  // namespace korvane
