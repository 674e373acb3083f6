#pragma once
// korvanectl devices: why a receiver is (not) found.

#include <span>
#include <string>
#include <string_view>

#include "cli/cli_context.h"

namespace korvane::cli {

// Where a user finds the rule that lets them open the receiver.
inline constexpr std::string_view UdevRuleHint =
    "the udev rule 70-korvane.rules (packaging/ in the sources; see the README)";

// Lists every hidraw node with its top-level collections and says which one is taken as the
// receiver, and why the others are not; with --descriptor FILE, judges a saved raw report
// descriptor the same way. Exit status 0 when a receiver is found, 2 when none is.
int Devices(CliContext& context, std::span<const std::string> args);

}  // namespace korvane::cli
