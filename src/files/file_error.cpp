/*
 * Builds save outcomes as lists of failed paths with reasons; an empty list means success, and add
 * appends another result's failures after this one's.
 */
#include "files/file_error.h"

#include <system_error>

namespace korvane {

std::string SystemReason(int error) {
    return std::generic_category().message(error);
}

SaveResult SaveResult::Failed(std::filesystem::path path, std::string reason) {
    SaveResult result;
    result.errors_.push_back({std::move(path), std::move(reason)});
    return result;
}

void SaveResult::add(const SaveResult& other) {
    errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
}

}  // namespace korvane
