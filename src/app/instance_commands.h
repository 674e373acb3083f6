#pragma once
// What the running program does with a command request of korvanectl: it works on its own
// device link and its configuration in memory, so the two never fight over the receiver and
// the files stay what the program would write next. No Qt.

#include <string>

#include "configuration/device_config.h"
#include "device/device_link.h"
#include "platform/instance/instance_command.h"

namespace korvane {

struct CommandHost {
    DeviceConfig& config;
    DeviceLink& link;
    // The user is working in the window (or a dialog of it): the profiles are theirs until
    // they close it, so requests that change them are refused; status still answers.
    bool editing = false;
    // The folder of the files this program writes, as ComparableFolder gives it.
    std::string settingsFolder;
    // The end of the status answer's battery line: the time left, when there is an estimate.
    std::string batteryNote;
    // Lines the status answer ends with (what the program gives the desktop).
    std::string statusNote;
};

// Serves one request completely (an apply has run when it returns). Error texts are plain
// sentences, one per line, for the sender to print.
CommandReply ServeCommand(const CommandRequest& request, CommandHost host);

}  // namespace korvane
