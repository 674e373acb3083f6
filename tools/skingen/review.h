#pragma once
// Review pictures: every skin as the program would show it, at rest and with hovered and
// checked elements, and the main window with each of its pages.

#include <filesystem>

namespace skingen {

// Writes PNG files into `folder`. Throws std::runtime_error when one cannot be written.
void writeReview(const std::filesystem::path& folder);

}  // namespace skingen
