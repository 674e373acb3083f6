/*
 * TempDir creates a uniquely named folder under the system temporary directory when constructed,
 * and removes it with everything inside when destroyed. Copying is deleted, so a single object
 * owns the removal. Free helpers read and write whole files in binary mode, and each write
 * replaces the file's earlier content.
 */
#pragma once
// A fresh folder for one test or benchmark, removed afterwards, and small file helpers.

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace korvane::test {

class TempDir {
public:
    TempDir() {
        // The process id and a process-wide counter together keep the names of TempDirs distinct
        // within this process and from other processes running at the same time. The counter is
        // atomic, so threads that create TempDirs still get different numbers.
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("korvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // This clears out a leftover folder with the same name, such as one left by an earlier
        // process that had the same id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload keeps the destructor from throwing when the removal fails.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // The folder as skins name it: ending in a separator.
    std::string folder() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened leaves the stream failed, so the result is empty.
inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Opening with trunc drops any earlier content before the bytes are written.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace korvane::test
