/*
 * Stores and reads who owns a folder, using the record held in its lock file. The holder writes a
 * "pid N" line and, once known, a "socket PATH" line. ClaimFolder keeps trying to take the lock.
 * While another process holds it, ClaimFolder reads that owner's record and asks `reach` to
 * contact it. It retries every 100 ms until reach succeeds, the lock frees or the limit passes.
 */
#include "platform/instance/folder_owner.h"

#include <unistd.h>

#include <charconv>
#include <thread>

namespace korvane {

namespace {

constexpr std::string_view PidKey = "pid ";
constexpr std::string_view SocketKey = "socket ";
// How often a waiting claim looks again.
constexpr std::chrono::milliseconds RetryInterval{100};

std::filesystem::path LockFile(const std::filesystem::path& folder) {
    return folder / FolderLockName;
}

}  // namespace

std::string OwnerRecordText(const FolderOwner& owner) {
    // For pid 4242 with socket /tmp/k.sock the text is "pid 4242\nsocket /tmp/k.sock\n"; with no
    // socket only the pid line is written.
    std::string text = std::string(PidKey) + std::to_string(owner.pid) + "\n";
    if (!owner.socketPath.empty())
        text += std::string(SocketKey) + owner.socketPath.string() + "\n";
    return text;
}

FolderOwner ReadOwnerRecord(std::string_view text) {
    FolderOwner owner;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // A final line without a newline is ignored.
        if (end == std::string_view::npos) break;  // a line still being written
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (line.starts_with(PidKey)) {
            const std::string_view number = line.substr(PidKey.size());
            pid_t pid = 0;
            const auto [at, error] = std::from_chars(number.begin(), number.end(), pid);
            // The pid must be all digits and positive; otherwise it stays 0. A later valid line
            // overrides an earlier one.
            if (error == std::errc{} && at == number.end() && pid > 0) owner.pid = pid;
        } else if (line.starts_with(SocketKey)) {
            const std::string_view path = line.substr(SocketKey.size());
            // Only absolute paths with no NUL byte are accepted.
            if (path.starts_with('/') && path.find('\0') == std::string_view::npos) {
                owner.socketPath = std::filesystem::path(path);
            }
        }
    }
    return owner;
}

LockState FolderLock::Take(const std::filesystem::path& folder) {
    const LockState state = lock_.Take(LockFile(folder));
    // The pid is recorded as soon as the lock is taken, so a waiting process sees an owner before
    // the socket is known.
    if (state == LockState::Free) lock_.Record(OwnerRecordText({::getpid(), {}}));
    return state;
}

bool FolderLock::RecordSocket(const std::filesystem::path& socketPath) {
    return lock_.Record(OwnerRecordText({::getpid(), socketPath}));
}

FolderOwner FolderLock::Owner(const std::filesystem::path& folder) {
    return ReadOwnerRecord(InstanceLock::ReadRecord(LockFile(folder)));
}

FolderClaimResult ClaimFolder(FolderLock& lock, const std::filesystem::path& folder,
                              const std::function<bool(const FolderOwner&)>& reach,
                              std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Each pass tries to take the lock again, so it is taken as soon as the owner lets go.
        const LockState state = lock.Take(folder);
        if (state == LockState::Free) return {FolderClaim::Taken, {}};
        if (state == LockState::Unavailable) return {FolderClaim::Unavailable, {}};
        const FolderOwner owner = FolderLock::Owner(folder);
        if (reach(owner)) return {FolderClaim::Reached, owner};
        // The deadline is checked after reach, so even a zero limit makes one attempt to reach the
        // owner.
        if (std::chrono::steady_clock::now() >= deadline) return {FolderClaim::Owned, owner};
        std::this_thread::sleep_for(RetryInterval);
    }
}

std::string OwnerText(const FolderOwner& owner) {
    // When the record gave no pid (0), a generic description is used instead.
    return owner.pid > 0 ? "process " + std::to_string(owner.pid) : "another process";
}

}  // namespace korvane
