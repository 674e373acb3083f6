#include "cli/cli_context.h"

namespace korvane::cli {

std::span<const Verb> DeviceVerbs() {
    return {};
}

}  // namespace korvane::cli
