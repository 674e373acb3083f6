#pragma once
// The command line of korvane: options anywhere, every other word kept for the start rule.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

struct ProgramOptions {
    std::optional<std::filesystem::path> dir;
    std::optional<std::filesystem::path> trace;
    bool simulate = false;
    std::optional<std::filesystem::path> simulatorSocket;
    std::vector<std::string> words;
    std::string version;
    std::optional<int> exitCode;  // set when the program ends at once (--help, --version, errors)
};

ProgramOptions ParseProgramOptions(int argc, char** argv);

}  // namespace korvane
