#pragma once
// Test code run in a forked child, for the cases that need other limits than the test's own
// process: an unprivileged user (CI runs as root, which ignores file permissions) or a file
// size limit that makes every larger write fail as on a full disk. GoogleTest expectations work
// in the child; their failures are printed there and fail the child.

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "support/temp_dir.h"

namespace korvane::test {

// The unprivileged user and group that root becomes ("nobody").
inline constexpr uid_t NobodyId = 65534;

struct ChildLimits {
    bool unprivileged = false;            // drop to NobodyId when running as root
    std::optional<rlim_t> fileSizeLimit;  // bytes any one file may grow to
};

inline const ChildLimits Unprivileged{true, std::nullopt};
inline ChildLimits FileSizeLimit(rlim_t bytes) {
    return {false, bytes};
}

// True when `body` ran in the child without a failed expectation.
inline bool RunInChild(const ChildLimits& limits, const std::function<void()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        bool ready = true;
        if (limits.unprivileged && ::geteuid() == 0) {
            ready = ::setgroups(0, nullptr) == 0 &&
                    ::setresgid(NobodyId, NobodyId, NobodyId) == 0 &&
                    ::setresuid(NobodyId, NobodyId, NobodyId) == 0;
        }
        if (limits.fileSizeLimit) {
            // Writes beyond the limit then fail with EFBIG instead of killing the child.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*limits.fileSizeLimit, *limits.fileSizeLimit};
            ready = ready && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        if (ready) body();
        ::_exit(ready && !::testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A test folder that an unprivileged child may write in.
class SharedTempDir : public TempDir {
public:
    SharedTempDir() { std::filesystem::permissions(path(), std::filesystem::perms::all); }
};

}  // namespace korvane::test
