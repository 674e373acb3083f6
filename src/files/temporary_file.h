#pragma once
// Temporary files beside a file being replaced. Each writer gets a name of its own,
// "<name>.<process id>-<n>.part", created exclusively and never through a link, so two
// writers never share one and a planted link cannot redirect the write.

#include <filesystem>
#include <string>

#include "files/unique_fd.h"

namespace korvane {

struct TemporaryFile {
    UniqueFd fd;  // open for writing; invalid when none could be created
    std::filesystem::path path;
    std::string error;  // why none could be created
};

// Creates the temporary file for `target` with the given permission bits (the umask applies).
TemporaryFile CreateTemporaryBeside(const std::filesystem::path& target, unsigned mode);

// Removes temporary files for `target` that were left by writers that were killed: only those
// whose process no longer exists.
void RemoveStaleTemporaries(const std::filesystem::path& target);

}  // namespace korvane
