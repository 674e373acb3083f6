#pragma once
// Where the instance lock and the instance socket live: a folder only this user can enter.

#include <filesystem>
#include <optional>

namespace korvane {

// The lock file is the named semaphore of the single-instance rule; the socket carries the
// requests to the instance that holds it.
inline constexpr const char* InstanceSemaphoreName = "KORVANE wireless mouse Semaphore";

// $XDG_RUNTIME_DIR when it is a private folder of this user; otherwise the folder
// "korvane-<uid>" in $TMPDIR (or /tmp), made with mode 0700 when `create` is set. A folder
// counts only when it is a real folder, not a link, owned by this user and closed to group
// and others. nullopt when there is no such folder.
std::optional<std::filesystem::path> InstanceFolder(bool create);

std::filesystem::path InstanceLockPath(const std::filesystem::path& folder);
std::filesystem::path InstanceSocketPath(const std::filesystem::path& folder);

}  // namespace korvane
