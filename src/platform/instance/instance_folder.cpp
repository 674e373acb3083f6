/*
 * Picks the per-user folder that holds the instance lock and socket, and turns a socket path into
 * an address that fits a local socket. SocketAddress opens the socket's parent folder once. Both
 * the short path it builds (possibly through /proc/self/fd) and entry() then refer to that held
 * folder instead of looking the parent up again.
 */
#include "platform/instance/instance_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace korvane {

namespace {

// An unset, empty or relative value gives nullopt, so a relative $TMPDIR falls back to /tmp.
std::optional<std::filesystem::path> AbsoluteFolderFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value != '/') return std::nullopt;
    return std::filesystem::path(value);
}

bool IsPrivateFolder(const std::filesystem::path& folder) {
    struct stat status {};
    // Uses lstat, so a link to a folder is seen as a link and refused.
    if (::lstat(folder.c_str(), &status) != 0) return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace

std::optional<std::filesystem::path> InstanceFolder(bool create) {
    const auto runtime = AbsoluteFolderFromEnvironment("XDG_RUNTIME_DIR");
    if (runtime && IsPrivateFolder(*runtime)) return runtime;
    const std::filesystem::path temp =
        AbsoluteFolderFromEnvironment("TMPDIR").value_or(std::filesystem::path("/tmp"));
    // For effective uid 1000 this is "<temp>/korvane-1000".
    const std::filesystem::path own = temp / ("korvane-" + std::to_string(::geteuid()));
    // EEXIST is accepted: the folder check below then decides whether the existing entry, which
    // may have been made by another user, is used.
    if (create && ::mkdir(own.c_str(), S_IRWXU) != 0 && errno != EEXIST) return std::nullopt;
    if (!IsPrivateFolder(own)) return std::nullopt;
    return own;
}

std::filesystem::path InstanceLockPath(const std::filesystem::path& folder) {
    return folder / (std::string(InstanceSemaphoreName) + ".lock");
}

std::filesystem::path InstanceSocketPath(const std::filesystem::path& folder) {
    return folder / (std::string(InstanceSemaphoreName) + ".socket");
}

SocketAddress::SocketAddress(const std::filesystem::path& socketPath)
    : name_(socketPath.filename().string()) {
    if (name_.empty() || name_ == "." || name_ == "..") return;
    const std::filesystem::path parent = socketPath.parent_path();
    // O_PATH only holds the folder for fstatat and the /proc name. A bare file name has no parent
    // and uses the current folder.
    folder_ = ::open(parent.empty() ? "." : parent.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) return;
    // The size of sun_path minus one byte for the terminating NUL.
    constexpr std::size_t Room = sizeof(sockaddr_un{}.sun_path) - 1;
    path_ = socketPath.string();
    // A 150-byte path whose folder sits on descriptor 5 becomes /proc/self/fd/5/NAME. A name too
    // long even then leaves the path empty.
    if (path_.size() > Room) path_ = "/proc/self/fd/" + std::to_string(folder_) + "/" + name_;
    if (path_.size() > Room) path_.clear();
}

SocketAddress::~SocketAddress() {
    if (folder_ >= 0) ::close(folder_);
}

SocketAddress::Entry SocketAddress::entry() const {
    struct stat status {};
    // Looks the name up relative to the held folder without following links, so a link or a
    // regular file counts as Missing.
    if (folder_ < 0 || ::fstatat(folder_, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISSOCK(status.st_mode)) {
        return Entry::Missing;
    }
    return status.st_uid == ::geteuid() ? Entry::Own : Entry::OtherUser;
}

}  // namespace korvane
