#pragma once
// While korvane runs on the same files, korvanectl's requests that send to the receiver or
// change profiles go to it: it holds the receiver, and its next apply would write its own
// profiles from memory over whatever korvanectl had saved.

#include <optional>

#include "cli/cli_context.h"
#include "platform/instance/instance_command.h"

namespace korvane::cli {

// The exit status when the korvane that owns the settings folder answered `request` (its
// answer printed), or when the folder's owner could not be reached (said why: nothing was
// done); nullopt when this command does the work itself, holding the folder's lock: nobody
// owns the folder (--simulate and --trace, which ask for korvanectl's own link, wait for
// that), or its lock cannot be used and no korvane of this user runs on it.
std::optional<int> RunInRunningProgram(CliContext& context, CommandRequest request);

}  // namespace korvane::cli
