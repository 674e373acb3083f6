#pragma once
// The one program that works on a settings folder at a time. Its owner holds a lock inside the
// folder, so every path to the folder (relative, absolute, through links) and every
// environment finds the same lock; a running korvane records in the lock file how it is
// reached. The record is untrusted: it is read only from a lock file of this user, and the
// socket it names is used only when it is a socket of this user whose listener runs as this
// user too.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/instance/instance_lock.h"

namespace korvane {

inline constexpr const char* FolderLockName = ".korvane-owner.lock";
// How long a program waits for the owner of its settings folder to let go or to be reached:
// a korvanectl that works alone sends at most one apply.
inline constexpr std::chrono::milliseconds FolderWaitLimit{10000};

struct FolderOwner {
    pid_t pid = 0;                     // 0 when the record does not say
    std::filesystem::path socketPath;  // empty: the owner takes no requests (yet)

    bool operator==(const FolderOwner&) const = default;
};

// The lock file's text for an owner, and back; a text that is not a whole record reads as an
// owner that cannot be reached.
std::string OwnerRecordText(const FolderOwner& owner);
FolderOwner ReadOwnerRecord(std::string_view text);

class FolderLock {
public:
    // Takes the lock of `folder` (which must exist) and records this process as its owner.
    LockState Take(const std::filesystem::path& folder);
    bool held() const { return lock_.held(); }
    // Records the socket at which this owner takes requests.
    bool RecordSocket(const std::filesystem::path& socketPath);

    // What the lock file of `folder` says about its owner.
    static FolderOwner Owner(const std::filesystem::path& folder);

private:
    InstanceLock lock_;
};

enum class FolderClaim {
    Taken,        // the lock was free and is now `lock`'s
    Reached,      // another owns the folder, and `reach` got through to it
    Owned,        // another owns it and could not be reached within the limit
    Unavailable,  // there is no usable lock (no folder, a refused lock file)
};

struct FolderClaimResult {
    FolderClaim claim = FolderClaim::Unavailable;
    FolderOwner owner;  // Reached and Owned
};

// Takes the lock of `folder`, or reaches its owner: while another holds the lock, `reach` is
// called with what its record says (true ends the wait as Reached), and both are tried again
// until `limit` has passed.
FolderClaimResult ClaimFolder(FolderLock& lock, const std::filesystem::path& folder,
                              const std::function<bool(const FolderOwner&)>& reach,
                              std::chrono::milliseconds limit);

// "process 1234" for a message, or "another process" when the record does not say.
std::string OwnerText(const FolderOwner& owner);

}  // namespace korvane
