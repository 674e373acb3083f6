#pragma once
// Where the instance lock and the instance socket live: a folder only this user can enter.

#include <filesystem>
#include <optional>
#include <string>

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

// A socket path as an address that always fits a local socket address (107 bytes): the
// socket's folder is held open, and a path that is too long is named through it as
// /proc/self/fd/N/NAME. The folder stays open, and the name valid, while this object lives.
class SocketAddress {
public:
    explicit SocketAddress(const std::filesystem::path& socketPath);
    ~SocketAddress();
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    // Empty when the socket's folder cannot be opened.
    const std::string& path() const { return path_; }

    enum class Entry { Missing, Own, OtherUser };
    // What the socket's name holds now, links not followed: a socket of this user, of another
    // user, or nothing usable.
    Entry entry() const;

private:
    int folder_ = -1;
    std::string name_;
    std::string path_;
};

}  // namespace korvane
