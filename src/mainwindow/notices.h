#pragma once
// What the window tells the user when a command fails, in the words korvanectl uses.

#include <filesystem>
#include <string>

namespace korvane {

inline constexpr const char* ApplyNotAcknowledgedNotice =
    "The receiver stopped answering: the mouse may not have every setting of the profile.";
inline constexpr const char* ApplyRefusedNotice =
    "The receiver is busy with another command: the profile was not sent.";

inline std::string ImportFailedNotice(const std::filesystem::path& file) {
    return file.string() + " is not a valid profile file.";
}

inline std::string ExportFailedNotice(const std::filesystem::path& file) {
    return "Could not write " + file.string() + ".";
}

}  // namespace korvane
