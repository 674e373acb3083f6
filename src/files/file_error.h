#pragma once
// The outcome of writing files: every file that could not be written, with the reason.

#include <filesystem>
#include <string>
#include <vector>

namespace korvane {

struct FileError {
    std::filesystem::path path;
    std::string reason;  // the system's text, e.g. "Permission denied"
};

// The system's text for an errno value.
std::string SystemReason(int error);

class [[nodiscard]] SaveResult {
public:
    // Everything was saved.
    SaveResult() = default;
    static SaveResult Failed(std::filesystem::path path, std::string reason);

    bool ok() const { return errors_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::vector<FileError>& errors() const { return errors_; }

    // Takes over the failures of another save.
    void add(const SaveResult& other);

private:
    std::vector<FileError> errors_;
};

}  // namespace korvane
