#pragma once
// The single-instance lock: an exclusive flock on the lock file, which the kernel releases
// when the holder dies, so a lock that can be taken means no instance runs.

#include <filesystem>

#include "platform/instance_start.h"

namespace korvane {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock in `folder`, making the lock file when it is missing. Free means taken:
    // it is held until this object ends, and programs started meanwhile do not inherit it.
    LockState Take(const std::filesystem::path& folder);
    bool held() const { return descriptor_ >= 0; }

    // Whether an instance holds the lock in `folder`, without making any file.
    static LockState Probe(const std::filesystem::path& folder);

private:
    int descriptor_ = -1;
};

}  // namespace korvane
