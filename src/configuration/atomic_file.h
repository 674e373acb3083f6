#pragma once
// Whole-file reads and crash-safe writes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace korvane {

// The file's bytes, or nothing when it is no regular file or cannot be opened. At most `limit`
// bytes are read; a larger file reads as its first limit + 1 bytes so callers can tell it is too
// long without loading a huge file.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::size_t limit);

// Writes the bytes to a temporary file beside `path` and renames it over `path`, so a crash
// or a full disk never leaves a truncated file behind. Returns false when nothing was written.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace korvane
