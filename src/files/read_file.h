#pragma once
// Reading a whole file, telling a missing file from one that exists but cannot be read.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvane {

struct FileContent {
    enum class State { Read, Missing, Unreadable };

    State state = State::Missing;
    // Read: the file's bytes; a file longer than the limit reads as its first limit + 1 bytes,
    // so callers can tell it is too long without loading a huge file.
    std::vector<std::uint8_t> bytes;
    std::string reason;  // Missing, Unreadable: why, in the system's words

    bool read() const { return state == State::Read; }
};

// Only regular files are read: a FIFO or device node could block or never end, and a folder
// is not a file. A missing file (or a link to nothing) is Missing; anything else that fails
// is Unreadable.
FileContent ReadFile(const std::filesystem::path& path, std::size_t limit);

// The bytes of a file that could be read, or nothing.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path,
                                                       std::size_t limit);

}  // namespace korvane
