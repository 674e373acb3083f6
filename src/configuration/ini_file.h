#pragma once
// IniFile: a Windows-style ini file (profile strings). Section and key names are
// case-insensitive, the first match wins, key order is kept, and writing a key changes its
// one line in place so the rest of the file stays as the user wrote it.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "files/file_error.h"

namespace korvane {

// Settings files are small; a larger file is not read whole.
inline constexpr std::size_t MaxIniSize = 4 * 1024 * 1024;

class IniFile {
public:
    // Reads the file when it exists; a missing or unreadable file reads as empty, a file
    // larger than MaxIniSize as its whole lines up to the limit.
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    bool exists() const { return exists_; }
    // Why an existing file was not read whole ("Permission denied", "larger than 4 MiB");
    // empty when it was read whole or does not exist. Such a file is never written, since
    // writing it would lose what was not read.
    const std::string& readProblem() const { return readProblem_; }
    // Whether it was too large: its lines up to the limit were read.
    bool partlyRead() const { return partlyRead_; }

    // The value of a key with blanks around it removed, or `fallback` when the section or
    // key is missing. A value wrapped in one pair of matching quotes loses the quotes.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback = {}) const;
    // Key names of a section in file order (every key line, duplicates included).
    std::vector<std::string> readSection(std::string_view section) const;
    // Every key of a section in file order with the value readString gives for it (a key
    // repeated reads the value of its first line), in one pass over the section.
    std::vector<std::pair<std::string, std::string>> readSectionValues(
        std::string_view section) const;
    bool hasSection(std::string_view section) const;

    // Changes the key's line in place, or appends the key (and the section when needed),
    // then saves the whole file atomically. The result tells when it could not be written.
    SaveResult writeString(std::string_view section, std::string_view key, std::string_view value);

private:
    std::filesystem::path path_;
    bool exists_ = false;
    std::string readProblem_;
    bool partlyRead_ = false;
    std::vector<std::string> lines_;

    // Index of the section header line, or npos.
    std::size_t findSection(std::string_view section) const;
    // Index of the key's line inside the section starting at `header`, or npos.
    std::size_t findKey(std::size_t header, std::string_view key) const;
    std::size_t sectionEnd(std::size_t header) const;
};

}  // namespace korvane
