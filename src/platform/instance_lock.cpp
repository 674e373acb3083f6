/*
 * Takes or tests the single-instance lock file with a non-blocking flock. Take() keeps the
 * descriptor, and with it the lock, while this object lives. Probe() opens only an existing file
 * and closes it again.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/instance_folder.h"

namespace korvane {

namespace {

// Links are refused, and a special file never blocks the open.
constexpr int OpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

LockState Lock(int descriptor) {
    struct stat status {};
    // A file that is not regular, or is owned by another user, never counts as the lock.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid()) {
        return LockState::Unavailable;
    }
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK means another open file holds the lock. EINTR is retried, and any other
        // error makes the lock Unavailable.
        if (errno == EWOULDBLOCK) return LockState::Held;
        if (errno != EINTR) return LockState::Unavailable;
    }
    return LockState::Free;
}

}  // namespace

InstanceLock::~InstanceLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

LockState InstanceLock::Take(const std::filesystem::path& folder) {
    // Already holding the lock counts as taking it again.
    if (held()) return LockState::Free;
    const int descriptor =
        ::open(InstanceLockPath(folder).c_str(), O_RDWR | O_CREAT | OpenFlags, S_IRUSR | S_IWUSR);
    if (descriptor < 0) return LockState::Unavailable;
    const LockState state = Lock(descriptor);
    if (state == LockState::Free) {
        descriptor_ = descriptor;
    } else {
        ::close(descriptor);
    }
    return state;
}

LockState InstanceLock::Probe(const std::filesystem::path& folder) {
    const int descriptor = ::open(InstanceLockPath(folder).c_str(), O_RDONLY | OpenFlags);
    // A missing lock file means no instance has locked this folder, so the lock counts as Free.
    if (descriptor < 0) return errno == ENOENT ? LockState::Free : LockState::Unavailable;
    const LockState state = Lock(descriptor);
    ::close(descriptor);  // gives back a lock that was free
    return state;
}

}  // namespace korvane
