#pragma once
// Writes everything the program folder needs from this generator.

#include <filesystem>

namespace skingen {

// Writes `programFolder`/skins/ (description files, state pictures, masks, arrow and device
// pictures, replacing what was there), the tray icons and config-set.ini. Throws
// std::runtime_error on a faulty skin table or a file that cannot be written.
void generateProgramFolder(const std::filesystem::path& programFolder);

}  // namespace skingen
