#pragma once
// Keeping a damaged file aside before it is replaced, so that its content can be recovered.

#include <filesystem>
#include <string>

namespace korvane {

struct KeptFile {
    std::filesystem::path kept;  // where the damaged file now is; empty when it could not move
    std::string error;           // why it could not be kept
};

// Renames the file (the target of a link) to "<name>.damaged" beside it, replacing an older
// damaged copy, so the newest one is kept.
KeptFile KeepDamagedFile(const std::filesystem::path& path);

}  // namespace korvane
