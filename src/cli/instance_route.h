#pragma once
// While korvane runs on the same files, korvanectl's requests that send to the receiver or
// change profiles go to it: it holds the receiver, and its next apply would write its own
// profiles from memory over whatever korvanectl had saved.

#include <optional>

#include "cli/cli_context.h"
#include "platform/instance_command.h"

namespace korvane::cli {

// The exit status when the running korvane answered `request` (its answer printed); nullopt
// when this command does the work itself: no korvane runs, it works on other files, or
// --simulate or --trace ask for korvanectl's own link.
std::optional<int> RunInRunningProgram(CliContext& context, CommandRequest request);

}  // namespace korvane::cli
