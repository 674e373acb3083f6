#pragma once
// What every korvanectl verb works with: the global options, the output streams and the
// configuration of the program folder.

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cmdline/command_line.h"
#include "configuration/device_config.h"
#include "files/file_error.h"
#include "platform/instance/folder_owner.h"

namespace korvane::cli {

struct CliContext {
    GlobalOptions options;
    std::ostream& out;
    std::ostream& err;
    DeviceConfig config;
    // Held while korvanectl works on the settings folder alone.
    FolderLock folderLock{};
};

// Exit statuses.
inline constexpr int ExitOk = 0;
inline constexpr int ExitRefused = 1;
inline constexpr int ExitNoReceiver = 2;

struct Verb {
    std::string_view name;
    std::string_view arguments;  // e.g. "N FILE"
    std::string_view summary;
    int (*run)(CliContext& context, std::span<const std::string> args);
};

std::span<const Verb> ProfileVerbs();
std::span<const Verb> DeviceVerbs();

// Reads the settings and the five profiles as the program does at start-up. False, after
// saying why, when the program folder cannot be used.
bool LoadConfiguration(CliContext& context);

// Parses a profile number 1 to 5 as the user sees it into 0 to 4; reports bad input.
std::optional<int> ParseProfileNumber(CliContext& context, std::string_view text);

// Reports every file that could not be written as an error; true when all were written.
bool ReportSave(CliContext& context, const SaveResult& result);

// Prints what the configuration has to tell about its files, and forgets it.
void ReportNotices(CliContext& context);

}  // namespace korvane::cli
