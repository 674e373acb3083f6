#pragma once
// An exclusive flock on a lock file, which the kernel releases when the holder dies, so a lock
// that can be taken means its holder has gone: the single-instance lock of the user, and the
// lock of a settings folder's owner. The holder may record in the file how it is reached.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/instance/instance_start.h"

namespace korvane {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of `lockFile`, making the file (mode 0600) when it is missing. Free means
    // taken: it is held until this object ends, and programs started meanwhile do not inherit
    // it. A link, a file that is not plain or one of another user is Unavailable.
    LockState Take(const std::filesystem::path& lockFile);
    bool held() const { return descriptor_ >= 0; }
    // Replaces the lock file's text; only the holder writes it. False when it cannot.
    bool Record(std::string_view text);

    // Whether another holds the lock of `lockFile`, without making any file.
    static LockState Probe(const std::filesystem::path& lockFile);
    // The text of a lock file of this user, at most MaxRecordLength bytes; empty when there is
    // none or it cannot be read.
    static std::string ReadRecord(const std::filesystem::path& lockFile);
    static constexpr std::size_t MaxRecordLength = 8192;

private:
    int descriptor_ = -1;
};

}  // namespace korvane
