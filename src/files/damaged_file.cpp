/*
 * Follows links to the real file and renames it to the same name with ".damaged" appended; a
 * failed rename returns an empty path with the system's message.
 */
#include "files/damaged_file.h"

#include <system_error>

#include "files/link_target.h"

namespace korvane {

KeptFile KeepDamagedFile(const std::filesystem::path& path) {
    const std::filesystem::path target = LinkTarget(path);
    std::filesystem::path kept = target;
    kept += ".damaged";
    std::error_code error;
    std::filesystem::rename(target, kept, error);
    if (error) return {{}, error.message()};
    return {kept, {}};
}

}  // namespace korvane
