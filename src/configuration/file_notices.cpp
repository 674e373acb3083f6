#include "configuration/file_notices.h"

#include <algorithm>
#include <utility>

#include "configuration/printable_text.h"

namespace korvane {

std::string WriteFailureText(const FileError& error) {
    return "cannot write " + QuotedPath(error.path) + ": " + error.reason;
}

void FileNotices::add(std::string message) {
    if (std::find(messages_.begin(), messages_.end(), message) != messages_.end()) return;
    messages_.push_back(std::move(message));
}

void FileNotices::add(const SaveResult& result) {
    for (const FileError& error : result.errors()) add(WriteFailureText(error));
}

std::vector<std::string> FileNotices::take() {
    return std::exchange(messages_, {});
}

}  // namespace korvane
