/*
 * Wraps a non-blocking exclusive flock on a per-user lock file. Take opens the file, creating it
 * if needed, locks it and keeps the descriptor for the object's life. Record rewrites the text
 * only through that held descriptor. Probe and ReadRecord open the file read-only without creating
 * it, and every open uses the same flag set.
 */
#include "platform/instance/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace korvane {

namespace {

// Links are refused, and a special file never blocks the open.
constexpr int OpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

// Checks the file that was actually opened, not the path. EWOULDBLOCK means another descriptor
// holds the lock, and EINTR retries.
LockState Lock(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid()) {
        return LockState::Unavailable;
    }
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return LockState::Held;
        if (errno != EINTR) return LockState::Unavailable;
    }
    return LockState::Free;
}

}  // namespace

// Closing the descriptor drops the flock that Take took.
InstanceLock::~InstanceLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

LockState InstanceLock::Take(const std::filesystem::path& lockFile) {
    // A second Take on an object that already holds the lock reports Free without reopening.
    if (held()) return LockState::Free;
    const int descriptor =
        ::open(lockFile.c_str(), O_RDWR | O_CREAT | OpenFlags, S_IRUSR | S_IWUSR);
    // O_NOFOLLOW makes the open fail on a link, which is reported as Unavailable.
    if (descriptor < 0) return LockState::Unavailable;
    const LockState state = Lock(descriptor);
    if (state == LockState::Free) {
        descriptor_ = descriptor;
    } else {
        ::close(descriptor);
    }
    return state;
}

bool InstanceLock::Record(std::string_view text) {
    // Truncating first drops any longer old text; if a later write fails, the file may hold only
    // part of the new text.
    if (!held() || ::ftruncate(descriptor_, 0) != 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::pwrite(descriptor_, text.data() + written, text.size() - written,
                                       static_cast<off_t>(written));
        // A partial write continues from the offset reached, and a write of zero bytes ends with
        // false instead of looping.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

LockState InstanceLock::Probe(const std::filesystem::path& lockFile) {
    const int descriptor = ::open(lockFile.c_str(), O_RDONLY | OpenFlags);
    // A missing file counts as Free, so nothing is created.
    if (descriptor < 0) return errno == ENOENT ? LockState::Free : LockState::Unavailable;
    // A read-only descriptor can take a flock. While Probe holds it, a concurrent Take sees Held.
    const LockState state = Lock(descriptor);
    ::close(descriptor);  // gives back a lock that was free
    return state;
}

std::string InstanceLock::ReadRecord(const std::filesystem::path& lockFile) {
    const int descriptor = ::open(lockFile.c_str(), O_RDONLY | OpenFlags);
    if (descriptor < 0) return {};
    std::string text;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == ::geteuid()) {
        // A single pread: a longer file yields its first 8192 bytes, and a failed read yields an
        // empty text.
        text.resize(MaxRecordLength);
        const ssize_t count = ::pread(descriptor, text.data(), text.size(), 0);
        text.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    }
    ::close(descriptor);
    return text;
}

}  // namespace korvane
