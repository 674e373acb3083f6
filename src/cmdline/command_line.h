#pragma once
// The command line options that korvane and korvanectl share, declared once:
//   --dir PATH        the folder of the files the program writes (--dir=PATH; never empty)
//   --simulate        the simulated receiver; --simulate=FAULTS with the faults it shows
//   --trace FILE      every frame on the HID link to FILE
//   -h, --help        and --version
// They may stand anywhere among the other words, before or after a command.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "device/simulator/fault_plan.h"

namespace korvane {

struct GlobalOptions {
    std::optional<std::filesystem::path> dir;
    std::optional<std::filesystem::path> trace;
    // Set when the simulated receiver is wanted; the plan holds its faults (none by default).
    std::optional<FaultPlan> simulate;
};

struct CommandLine {
    GlobalOptions options;
    std::vector<std::string> words;  // the other arguments, in order
    // The program's own options with a value (see ParseCommandLine), as name and value.
    std::vector<std::pair<std::string, std::string>> ownOptions;
    bool help = false;
    bool version = false;
    std::string error;  // why the command line was refused; empty when it was taken
};

// What to do with an option that is not one of the shared ones: korvanectl refuses it,
// korvane counts it as one more word.
enum class OtherOptions { Refuse, Collect };

// `args` are the arguments after the program's name. "--" ends the options. `ownOptions` are
// options with a value that the program (or one of its verbs) takes besides the shared ones,
// e.g. "--descriptor"; they are accepted anywhere, in both forms.
CommandLine ParseCommandLine(std::span<const std::string> args, OtherOptions other,
                             std::span<const std::string_view> ownOptions = {});

// The lines of --help that describe the shared options and the fault words.
std::string GlobalOptionsHelp();

// The version the build stamps: the project version, and the git revision where known.
std::string_view VersionText();

}  // namespace korvane
