#pragma once
// Replacing a file's content as a whole, so that a crash, a full disk or a second writer
// never leaves a truncated or mixed file behind.

#include <cstdint>
#include <filesystem>
#include <span>

#include "files/file_error.h"

namespace korvane {

// Writes the bytes to a temporary file beside the target, syncs it and renames it over the
// target, then syncs the folder. A symbolic link is followed and its target replaced; an
// existing file keeps its permission bits, and its owner and group where the process may set
// them. A file that the process may not write (one the user made read-only), a folder and
// anything else that is not a regular file are refused with the reason.
SaveResult ReplaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace korvane
